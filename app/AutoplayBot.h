#pragma once

#include <cstdint>
#include <memory>

#include "_Game/Scripts/Autoplay/SwipePlayer.h"

#include "platform/core/Ref.h"

namespace Platform {
class Engine;
class ScriptedTouchSource;
} // namespace Platform
namespace Brindle {
class MainScreenController;
}

namespace Tossmark {
class GameController;
class HumanPlayerController;
class LevelController;
} // namespace Tossmark

namespace Tossmark::App {

// Plays the game through the real input path, as a tester's thumb would: it taps the main screen's
// Play button where the layout puts it, and while a level runs a skilled SwipePlayer aims the
// human's swipes at the next-step zones (learning the table, with a seeded imprecise hand); another
// kind of thumb plays the levels as a less able player would.
// It only ever scripts touches; everything else happens in the game.
class AutoplayBot {
public:
    AutoplayBot(Platform::Engine& engine, Platform::ScriptedTouchSource& touches, std::uint64_t seed,
                SwipePlayer::Style thumb = SwipePlayer::Style::Skilled);

    // Call once before every frame: schedules the touches of the coming frames.
    void BeforeFrame(float dt);

    long Taps() const { return taps_; }
    long Swipes() const { return thumb_ ? thumb_->Swipes() : 0; }

private:
    bool FindGame();
    bool TryPressPlay();
    void PlayLevel(float dt);

    Platform::Engine& engine_;
    Platform::ScriptedTouchSource& touches_;
    std::uint64_t seed_;
    SwipePlayer::Style thumbStyle_;
    // A new thumb for every level, so that it learns each table afresh.
    std::unique_ptr<SwipePlayer> thumb_;
    Platform::Ref<LevelController> thumbLevel_;
    Platform::Ref<GameController> game_;
    Platform::Ref<Brindle::MainScreenController> mainScreen_;
    Platform::Ref<HumanPlayerController> human_;
    int cooldownFrames_ = 0;
    long taps_ = 0;
};

} // namespace Tossmark::App
