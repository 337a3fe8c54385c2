#pragma once

#include <cstdint>

#include "platform/core/Random.h"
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
} // namespace Tossmark

namespace Tossmark::App {

// Plays the game through the real input path, as a tester's thumb would: it taps the main screen's
// Play button where the layout puts it, and when the human waits for a swipe it swipes upwards
// with a length and slant of its own seeded choosing (most throws good, some weak or slanted).
// It only ever scripts touches; everything else happens in the game.
class AutoplayBot {
public:
    AutoplayBot(Platform::Engine& engine, Platform::ScriptedTouchSource& touches, std::uint64_t seed);

    // Call once before every frame: schedules the touches of the coming frames.
    void BeforeFrame();

    long Taps() const { return taps_; }
    long Swipes() const { return swipes_; }

private:
    bool FindGame();
    bool TryPressPlay();
    bool TrySwipe();

    Platform::Engine& engine_;
    Platform::ScriptedTouchSource& touches_;
    Platform::Random random_;
    Platform::Ref<GameController> game_;
    Platform::Ref<Brindle::MainScreenController> mainScreen_;
    Platform::Ref<HumanPlayerController> human_;
    int cooldownFrames_ = 0;
    long taps_ = 0;
    long swipes_ = 0;
};

} // namespace Tossmark::App
