#include "AutoplayBot.h"

#include <vector>

#include "_Game/Scripts/Game/GameController.h"
#include "_Game/Scripts/Level/LevelController.h"
#include "_Game/Scripts/Players/HumanPlayerController.h"
#include "_Game/Scripts/Players/HumanPlayerThrowState.h"
#include "_Game/Scripts/Screens/MainScreenController.h"
#include "library/state_machine/StateMachineController.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/input/ScriptedTouchSource.h"
#include "platform/math/Mathf.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSpace.h"

namespace Tossmark::App {

namespace {

// Frames to leave the game alone after a gesture, so that it can answer before the next look.
constexpr int kAfterTapFrames = 30;
constexpr int kAfterSwipeFrames = 45;
constexpr int kSwipeFrames = 6;
// A thumb's flick on a 1080 x 1920 screen: mostly a good length, now and then a weak one.
constexpr float kWeakSwipeChance = 0.1f;
constexpr float kMaxSlantDegrees = 10.0f;

} // namespace

AutoplayBot::AutoplayBot(Platform::Engine& engine, Platform::ScriptedTouchSource& touches, std::uint64_t seed)
    : engine_(engine), touches_(touches), random_(seed) {}

void AutoplayBot::BeforeFrame() {
    if (cooldownFrames_ > 0) {
        --cooldownFrames_;
        return;
    }
    if (!touches_.IsIdle() || !FindGame()) return;
    if (TryPressPlay()) {
        cooldownFrames_ = kAfterTapFrames;
    } else if (TrySwipe()) {
        cooldownFrames_ = kAfterSwipeFrames;
    }
}

bool AutoplayBot::FindGame() {
    if (game_ && mainScreen_) return true;
    std::vector<GameController*> games;
    auto& scenes = Platform::SceneManager::Of(engine_);
    scenes.FindComponents<GameController>(games);
    std::vector<Brindle::MainScreenController*> screens;
    scenes.FindComponents<Brindle::MainScreenController>(screens, true);
    if (games.empty() || screens.empty()) return false;
    game_ = Platform::Ref<GameController>(games.front());
    mainScreen_ = Platform::Ref<Brindle::MainScreenController>(screens.front());
    human_ = nullptr;
    return true;
}

bool AutoplayBot::TryPressPlay() {
    Brindle::MainScreenController& screen = *mainScreen_;
    Platform::Button* button = screen.PlayButton();
    if (!screen.Owner().ActiveInHierarchy() || !screen.IsShowing() || screen.IsAnimating() || button == nullptr ||
        !button->IsInteractable()) {
        return false;
    }
    auto* rect = dynamic_cast<Platform::RectTransform*>(&button->Owner().GetTransform());
    if (rect == nullptr) return false;
    touches_.Tap(0, Platform::UiSpace::LocalPointInRectangleToScreenPoint(*rect, rect->GetRect().Center()));
    ++taps_;
    return true;
}

bool AutoplayBot::TrySwipe() {
    LevelController* level = game_->Level();
    if (level == nullptr || !level->IsActivated()) return false;
    if (!human_ || &human_->Owner().GetScene() != &level->Owner().GetScene()) {
        human_ = Platform::Ref<HumanPlayerController>(level->Owner().GetComponentInChildren<HumanPlayerController>());
    }
    if (!human_ || !human_->StateMachine().IsState<HumanPlayerThrowState>()) return false;
    const bool weak = random_.NextDouble() < kWeakSwipeChance;
    const float length = weak ? random_.Range(60.0f, 200.0f) : random_.Range(380.0f, 950.0f);
    const float slant = random_.Range(-kMaxSlantDegrees, kMaxSlantDegrees) * Platform::Mathf::Deg2Rad;
    const Platform::Vector2 from(540.0f + random_.Range(-150.0f, 150.0f), 320.0f);
    const Platform::Vector2 to = from + Platform::Vector2(std::sin(slant), std::cos(slant)) * length;
    touches_.Swipe(0, from, to, kSwipeFrames);
    ++swipes_;
    return true;
}

} // namespace Tossmark::App
