#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/Random.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector.h"

namespace Platform {
class ScriptedTouchSource;
}

namespace Vornkit::Assembly::StateMachine {
class IState;
}

namespace Tossmark {

class AbstractPlayerController;
class LevelController;
class PlayerThrowState;
class RollController;
class TableValueView;

// A scripted thumb on the touch screen, for the autoplay bot and the tests: every time the human
// holds a new roll it waits a moment, as a person would, and swipes up from the lower middle of the
// 1080 x 1920 screen.
//   Skilled: aims at a next-step zone (the one needing the smallest angle) and corrects length and
//     angle from where each of its rolls came to rest, as a player learns the table; it knows that a
//     step back takes a harder throw. Its hand is not exact: each swipe is off by up to
//     kHandPixelError of its length and kHandDegreesError of its angle (seeded, so runs repeat).
//   Average: aims and learns as the skilled one, with a hand twice as unsteady and half its
//     learning, as most players are.
//   Careless: aims at the zone but never learns from its rolls, with a very shaky hand.
//   Lazy: the same short flick straight up, whatever happens.
class SwipePlayer {
public:
    enum class Style { Skilled, Average, Careless, Lazy };

    // How exact an aiming thumb is: each swipe is off by up to `pixelError` of its length and
    // `degreesError` of its angle; `learningRate` is how much of a miss it corrects the next time.
    struct Hand {
        float pixelError;
        float degreesError;
        float learningRate;
    };
    static Hand HandOf(Style style);

    SwipePlayer(Style style, Platform::ScriptedTouchSource& touches, std::uint64_t seed = 1)
        : style_(style), steadiness_(HandOf(style)), touches_(touches), hand_(seed) {}

    // Call once per frame while the level runs (after the level has been started).
    void Update(LevelController& level, AbstractPlayerController& human, float dt);

    int Swipes() const { return swipes_; }

    static constexpr float kReactionSeconds = 0.5f;
    static constexpr float kLazySwipePixels = 400.0f;
    static constexpr float kHandPixelError = 0.07f;
    static constexpr float kHandDegreesError = 3.0f;

private:
    const TableValueView* Target(LevelController& level, const Platform::Vector3& hand) const;
    void Learn(const Platform::Vector3& rest);
    void Swipe(LevelController& level, AbstractPlayerController& human);
    // The human's current state as a throw state, or nullptr; cast once per state, not per frame.
    PlayerThrowState* ThrowStateOf(AbstractPlayerController& human);

    Style style_;
    Hand steadiness_;
    Platform::ScriptedTouchSource& touches_;
    Platform::Random hand_;
    Platform::Ref<RollController> heldRoll_;   // the roll in hand when the wait began
    Platform::Ref<RollController> judgedRoll_; // the last roll whose rest was learnt from
    // Held so that a new state can never reuse the address of the one seen.
    std::shared_ptr<Vornkit::Assembly::StateMachine::IState> seenState_;
    PlayerThrowState* seenThrowState_ = nullptr;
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

} // namespace Tossmark
