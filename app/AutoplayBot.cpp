/*
 * Schedules touches ahead of each frame: BeforeFrame waits out any cooldown, makes sure the game
 * and the main screen are found, then either taps Play or hands the frame to the current level's
 * SwipePlayer. The references found are kept between frames and looked up again when the game or
 * the screen is empty.
 */
#include "AutoplayBot.h"

#include <vector>

#include "_Game/Scripts/Game/GameController.h"
#include "_Game/Scripts/Level/LevelController.h"
#include "_Game/Scripts/Players/HumanPlayerController.h"
#include "_Game/Scripts/Screens/MainScreenController.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/input/ScriptedTouchSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSpace.h"

namespace Tossmark::App {

namespace {

// Frames to leave the game alone after tapping Play, so that it can answer before the next look.
constexpr int kAfterTapFrames = 30;

} // namespace

AutoplayBot::AutoplayBot(Platform::Engine& engine, Platform::ScriptedTouchSource& touches, std::uint64_t seed,
                         SwipePlayer::Style thumb)
    : engine_(engine), touches_(touches), seed_(seed), thumbStyle_(thumb) {}

void AutoplayBot::BeforeFrame(float dt) {
    // A tap sets this to 30, so the next 30 calls do nothing, swipes included, and the 31st looks
    // at the screen again.
    if (cooldownFrames_ > 0) {
        --cooldownFrames_;
        return;
    }
    if (!FindGame()) return;
    // While scripted touches are still running no tap is added, but the thumb is still updated
    // below.
    if (touches_.IsIdle() && TryPressPlay()) {
        cooldownFrames_ = kAfterTapFrames;
        return;
    }
    PlayLevel(dt);
}

bool AutoplayBot::FindGame() {
    if (game_ && mainScreen_) return true;
    auto& scenes = Platform::SceneManager::Of(engine_);
    auto* game = scenes.FindComponent<GameController>();
    auto* screen = scenes.FindComponent<Brindle::MainScreenController>(true);
    if (game == nullptr || screen == nullptr) return false;
    game_ = Platform::Ref<GameController>(game);
    mainScreen_ = Platform::Ref<Brindle::MainScreenController>(screen);
    human_ = nullptr;
    return true;
}

bool AutoplayBot::TryPressPlay() {
    Brindle::MainScreenController& screen = *mainScreen_;
    Platform::Button* button = screen.PlayButton();
    // A tap sent while the screen is hidden or moving could miss the button, so the tap waits for
    // a later frame.
    if (!screen.Owner().ActiveInHierarchy() || !screen.IsShowing() || screen.IsAnimating() || button == nullptr ||
        !button->IsInteractable()) {
        return false;
    }
    auto* rect = dynamic_cast<Platform::RectTransform*>(&button->Owner().GetTransform());
    if (rect == nullptr) return false;
    touches_.Tap(0, Platform::UiSpace::ScreenRectOf(*rect).Center());
    ++taps_;
    return true;
}

void AutoplayBot::PlayLevel(float dt) {
    LevelController* level = game_->Level();
    if (level == nullptr || !level->IsActivated()) return;
    // The thumb and the human player are replaced together, only when the level is another one.
    // With a seed of 7 the first level's thumb gets 7 and the next one's 8, so a session can be
    // repeated from its first seed.
    if (thumbLevel_.Get() != level) {
        thumbLevel_ = Platform::Ref<LevelController>(level);
        thumb_ = std::make_unique<SwipePlayer>(thumbStyle_, touches_, seed_++);
        human_ = Platform::Ref<HumanPlayerController>(level->Owner().GetComponentInChildren<HumanPlayerController>());
    }
    // A level without a human player gets no swipes.
    if (human_) thumb_->Update(*level, *human_, dt);
}

} // namespace Tossmark::App
