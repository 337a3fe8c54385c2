#include "PageQuery.h"

#include <nlohmann/json.hpp>

#include "_Game/Scripts/Game/GameController.h"
#include "_Game/Scripts/Level/LevelController.h"
#include "_Game/Scripts/Players/HumanPlayerController.h"
#include "_Game/Scripts/Players/HumanPlayerThrowState.h"
#include "_Game/Scripts/Roll/RollController.h"
#include "_Game/Scripts/Screens/MainScreenController.h"
#include "library/state_machine/StateMachineController.h"
#include "platform/audio/Audio.h"
#include "platform/backends/web/WebDebugPanel.h"
#include "platform/backends/web/WebHapticsBackend.h"
#include "platform/backends/web/WebStoreFolder.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/services/DebugOptionsRegistry.h"
#include "platform/services/Haptics.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSpace.h"

namespace Tossmark::App::PageQuery {
namespace {

// The JSON library reads a braced list of pairs that start with a string as an object, and other
// lists as arrays. The helpers here build both kinds that way.
nlohmann::json JsonOf(const Platform::Rect& rect) {
    return {{"x", rect.x}, {"y", rect.y}, {"width", rect.width}, {"height", rect.height}};
}

// For UI objects only: the cast to a reference throws std::bad_cast when the object's transform is
// not a RectTransform.
nlohmann::json RectOf(Platform::SceneObject& object) {
    return JsonOf(Platform::UiSpace::ScreenRectOf(dynamic_cast<Platform::RectTransform&>(object.GetTransform())));
}

nlohmann::json Panel(Platform::Engine& engine, const Platform::WebDebugPanel& panel) {
    // Made an object from the start, so a panel without items gives {} and not null.
    nlohmann::json items = nlohmann::json::object();
    for (const Platform::DebugOption& option : Platform::DebugOptionsRegistry::Of(engine).Options()) {
        // An option for which the panel has no rectangle is left out, so a reader must expect
        // missing names.
        if (const std::optional<Platform::Rect> rect = panel.ItemRect(option.name)) items[option.name] = JsonOf(*rect);
    }
    return {{"open", panel.IsOpen()}, {"rect", JsonOf(panel.PanelRect())}, {"items", items}};
}

nlohmann::json HapticsOf(Platform::Engine& engine) {
    const Platform::Haptics& haptics = Platform::Haptics::Of(engine);
    // The cast gives null for another kind of backend or for none, and canVibrate is then false.
    // Pulses are counted by Haptics itself and reported either way.
    const auto* web = dynamic_cast<const Platform::WebHapticsBackend*>(haptics.Backend());
    return {{"pulses", haptics.PulseCount()}, {"canVibrate", web != nullptr && web->CanVibrate()}};
}

nlohmann::json Bundle(const BundleFetch::Status& bundle) {
    return {{"state", bundle.state},   {"url", bundle.url},     {"name", bundle.name},
            {"assets", bundle.assets}, {"texts", bundle.texts}, {"error", bundle.error}};
}

// The level is passed in because the screen counts as ready only once a level exists behind it.
nlohmann::json MainScreen(Platform::Engine& engine, const LevelController* level) {
    auto* main = Platform::SceneManager::Of(engine).FindComponent<Brindle::MainScreenController>();
    if (main == nullptr) return {{"ready", false}};
    // Waiting for the animation to end matters to a reader that wants to press the button: until
    // then its rectangle may still change.
    nlohmann::json json{{"ready", level != nullptr && main->IsShowing() && !main->IsAnimating()}};
    // Text and button are checked separately, and the keys of a missing one are absent, even when
    // ready is true.
    if (main->LevelText() != nullptr) {
        json["levelText"] = main->LevelText()->GetText();
        json["levelLabel"] = RectOf(main->LevelText()->Owner());
    }
    if (main->PlayButton() != nullptr) json["playButton"] = RectOf(main->PlayButton()->Owner());
    return json;
}

nlohmann::json Roll(Platform::Engine& engine, const HumanPlayerController* human) {
    // Without a player or a current roll, `thrown` is the only key. Speed, position and the rest
    // exist only when it is true.
    if (human == nullptr || !human->CurrentRoll()) return {{"thrown", false}};
    const RollController& roll = *human->CurrentRoll();
    const Platform::Vector3 position = roll.GetTransform().Position();
    // A roll without a rigidbody is reported with speed 0, the same as one at rest.
    auto* body = roll.Owner().GetComponent<Platform::Rigidbody>();
    nlohmann::json json{{"thrown", true},
                        {"onTable", roll.IsOnTable()},
                        {"speed", body == nullptr ? 0.0f : glm::length(body->Velocity())},
                        {"position", {position.x, position.y, position.z}}};
    // Without a main camera there is no `screen` key. With one, the point's depth is dropped and x
    // and y remain.
    if (const Platform::Camera* camera = Platform::Camera::Main(engine)) {
        const Platform::Vector3 screen = camera->WorldToScreenPoint(position);
        json["screen"] = {screen.x, screen.y};
    }
    return json;
}

} // namespace

std::string Describe(Platform::Engine& engine, const Platform::WebStoreFolder& folder,
                     const Platform::WebDebugPanel& panel, const BundleFetch::Status& bundle,
                     const FrameTiming& timing) {
    // Each lookup depends on the one before: no game means no level, and no level means no human
    // player. The sections below test these pointers and do not search again.
    auto* game = Platform::SceneManager::Of(engine).FindComponent<GameController>();
    LevelController* level = game == nullptr ? nullptr : game->Level();
    HumanPlayerController* human =
        level == nullptr ? nullptr : level->Owner().GetComponentInChildren<HumanPlayerController>();
    const Platform::ScreenMetrics screen = Platform::InputSystem::ScreenOf(engine);
    // The level section keeps all its keys when there is no level: index is then -1, which no real
    // level has as indexes start at 0, and the flags are false.
    nlohmann::json json{
        {"frames", timing.frames},
        {"firstFrameDoneMs", timing.firstFrameDoneMs},
        {"frameMsTotal", timing.frameMsTotal},
        {"screen", {{"width", screen.width}, {"height", screen.height}}},
        {"touches", engine.GetSystem<Platform::InputSystem>().TouchCount()},
        {"main", MainScreen(engine, level)},
        {"level",
         {{"present", level != nullptr},
          {"index", level == nullptr ? -1 : level->LevelIndex()},
          {"activated", level != nullptr && level->IsActivated()},
          {"throwing", human != nullptr && human->StateMachine().IsState<HumanPlayerThrowState>()}}},
        {"roll", Roll(engine, human)},
        {"store",
         {{"pending", Platform::KeyValueStore::Of(engine).HasPendingChanges()},
          {"saving", folder.Saving()},
          {"writes", folder.WritesDone()}}},
        {"haptics", HapticsOf(engine)},
        {"sound", {{"muted", Platform::Audio::Of(engine).IsMuted()}}},
        {"panel", Panel(engine, panel)},
        {"bundle", Bundle(bundle)},
    };
    // Written without indentation, on a single line. The library throws if a string in it, such as
    // a label or an error message, is not valid UTF-8.
    return json.dump();
}

} // namespace Tossmark::App::PageQuery
