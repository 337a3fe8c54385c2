#pragma once

#include <cstdint>

#include "platform/core/Random.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector.h"

namespace Platform {
class ScriptedTouchSource;
}

namespace Tossmark {
class AbstractPlayerController;
class LevelController;
class RollController;
class TableValueView;
} // namespace Tossmark

namespace LevelTests {

// A scripted human on the touch screen: every time the human holds a new roll it waits a moment, as
// a person would, and swipes up from the lower middle of the 1080 x 1920 screen.
//   Skilled: aims at a next-step zone (the one needing the smallest angle) and corrects length and
//     angle from where each of its rolls came to rest, as a player learns the table; it knows that a
//     step back takes a harder throw. Its hand is not exact: each swipe is off by up to
//     kHandPixelError of its length and kHandDegreesError of its angle (seeded, so runs repeat).
//   Lazy: the same short flick straight up, whatever happens.
class SwipePlayer {
public:
    enum class Style { Skilled, Lazy };

    SwipePlayer(Style style, Platform::ScriptedTouchSource& touches, std::uint64_t seed = 1)
        : style_(style), touches_(touches), hand_(seed) {}

    // Call once per frame while the level runs (after the level has been started).
    void Update(Tossmark::LevelController& level, Tossmark::AbstractPlayerController& human, float dt);

    int Swipes() const { return swipes_; }

    static constexpr float kReactionSeconds = 0.5f;
    static constexpr float kLazySwipePixels = 400.0f;
    static constexpr float kHandPixelError = 0.07f;
    static constexpr float kHandDegreesError = 3.0f;

private:
    const Tossmark::TableValueView* Target(Tossmark::LevelController& level, const Platform::Vector3& hand) const;
    void Learn(const Platform::Vector3& rest);
    void Swipe(Tossmark::LevelController& level, Tossmark::AbstractPlayerController& human);

    Style style_;
    Platform::ScriptedTouchSource& touches_;
    Platform::Random hand_;
    Platform::Ref<Tossmark::RollController> heldRoll_;   // the roll in hand when the wait began
    Platform::Ref<Tossmark::RollController> judgedRoll_; // the last roll whose rest was learnt from
    float wait_ = 0.0f;
    bool swiped_ = false;
    int swipes_ = 0;
    int lastStep_ = 0;
    // The skilled player's model: pixels for a distance, and its corrections.
    float extraPixels_ = 0.0f;
    float extraDegrees_ = 0.0f;
    Platform::Vector3 aimedAt_{0.0f};
    Platform::Vector3 thrownFrom_{0.0f};
};

} // namespace LevelTests
