/*
 * Update drives a scripted thumb frame by frame: it learns from a roll that has come to rest,
 * waits out a reaction time for a newly held roll, then sends one swipe to the touch source. Swipe
 * records where it threw from and what it aimed at, and Learn compares that record with the
 * resting place. The corrections Learn builds up are added to the next swipe. Learning therefore
 * has to come before the next Swipe, which overwrites the record.
 */
#include "_Game/Scripts/Autoplay/SwipePlayer.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "_Game/Scripts/Level/LevelController.h"
#include "_Game/Scripts/Players/AbstractPlayerController.h"
#include "_Game/Scripts/Players/PlayerThrowState.h"
#include "_Game/Scripts/Roll/RollController.h"
#include "_Game/Scripts/Table/TableValueView.h"
#include "_Game/Scripts/Table/TableView.h"
#include "library/state_machine/StateMachineController.h"
#include "platform/core/Transform.h"
#include "platform/input/ScriptedTouchSource.h"

namespace Tossmark {

namespace {

constexpr float kDegrees = 180.0f / 3.14159265358979323846f;
// What the skilled player believes at first: a 500 px swipe carries a roll this far from the hand,
// 0.64 further for each step back, and every further world unit takes this many pixels more.
constexpr float kReachOf500Pixels = 3.3f;
constexpr float kReachPerStep = 0.64f;
constexpr float kPixelsPerUnit = 125.0f;
constexpr float kMaxDegrees = 24.0f; // within the game's allowed swipe angle
const Platform::Vector2 kSwipeStart{540.0f, 300.0f};
constexpr int kSwipeFrames = 6;

Platform::Vector3 Flat(Platform::Vector3 v) {
    v.y = 0.0f;
    return v;
}

} // namespace

// Lazy gets the skilled numbers only to return something: its swipes and updates return before
// reading them. Average comes to 14% and 6 degrees, Careless to 28% and 12 degrees.
SwipePlayer::Hand SwipePlayer::HandOf(Style style) {
    switch (style) {
        case Style::Average:
            return {2.0f * kHandPixelError, 2.0f * kHandDegreesError, 0.4f};
        case Style::Careless:
            return {4.0f * kHandPixelError, 4.0f * kHandDegreesError, 0.0f};
        case Style::Skilled:
        case Style::Lazy:
            break;
    }
    return {kHandPixelError, kHandDegreesError, 0.8f};
}

// Angles are measured from the +z axis with height ignored, and the sign is dropped, so left and
// right count alike. On a tie the earlier zone stays. The result is null without a table or a
// next-step zone, which Swipe has to handle.
const TableValueView* SwipePlayer::Target(LevelController& level, const Platform::Vector3& hand) const {
    const TableValueView* best = nullptr;
    if (!level.Table()) return best;
    float bestDegrees = 0.0f;
    for (const Platform::Ref<TableValueView>& zone : level.Table()->ValueModels()) {
        if (!zone || !zone->IsNextStep()) continue;
        const Platform::Vector3 to = Flat(zone->GetTransform().Position() - hand);
        const float degrees = std::abs(std::atan2(to.x, to.z) * kDegrees);
        if (best == nullptr || degrees < bestDegrees) {
            best = zone.Get();
            bestDegrees = degrees;
        }
    }
    return best;
}

void SwipePlayer::Update(LevelController& level, AbstractPlayerController& human, float dt) {
    const Platform::Ref<RollController>& roll = human.CurrentRoll();
    // A finished roll can stay current for several frames; judgedRoll_ makes it count once. The
    // swiped_ test leaves out a roll that finished without a swipe from this player, since the
    // stored aim would belong to another throw.
    if (roll && roll->IsFinished() && roll != judgedRoll_) {
        judgedRoll_ = roll;
        if (style_ != Style::Lazy && swiped_) Learn(roll->GetTransform().Position());
    }
    PlayerThrowState* throwing = ThrowStateOf(human);
    if (throwing == nullptr || throwing->IsThrowing() || !throwing->Roll()) return;
    // A new roll restarts the wait and allows one more swipe. At 60 frames per second the half
    // second lasts about 30 frames.
    if (throwing->Roll() != heldRoll_) {
        heldRoll_ = throwing->Roll();
        wait_ = kReactionSeconds;
        swiped_ = false;
    }
    wait_ -= dt;
    // While an earlier scripted touch is still playing, swiped_ stays false, so the swipe is tried
    // again on the next frame.
    if (wait_ > 0.0f || swiped_ || !touches_.IsIdle()) return;
    Swipe(level, human);
    swiped_ = true;
}

PlayerThrowState* SwipePlayer::ThrowStateOf(AbstractPlayerController& human) {
    const auto& current = human.StateMachine().CurrentState();
    if (current != seenState_) {
        seenState_ = current;
        seenThrowState_ = dynamic_cast<PlayerThrowState*>(current.get());
    }
    return seenThrowState_;
}

void SwipePlayer::Swipe(LevelController& level, AbstractPlayerController& human) {
    ++swipes_;
    if (style_ == Style::Lazy) {
        touches_.Swipe(0, kSwipeStart, kSwipeStart + Platform::Vector2(0.0f, kLazySwipePixels), kSwipeFrames);
        return;
    }
    thrownFrom_ = human.RollContainer().Position();
    const TableValueView* target = Target(level, thrownFrom_);
    // With no zone to aim at, the throw goes 4 units straight ahead, which keeps the reach above
    // zero for Learn.
    aimedAt_ = target != nullptr ? target->GetTransform().Position() : thrownFrom_ + Platform::Vector3(0, 0, 4);
    const Platform::Vector3 to = Flat(aimedAt_ - thrownFrom_);
    const float reach = glm::length(to);
    const float degrees = std::clamp(std::atan2(to.x, to.z) * kDegrees + extraDegrees_, -kMaxDegrees, kMaxDegrees);
    // At step 1 with a reach of 5.3 and no correction yet: (5.3 - 3.3 - 0.64) * 125 = 170, so the
    // swipe is 670 pixels long.
    const float pixels =
        500.0f +
        (reach - kReachOf500Pixels - kReachPerStep * static_cast<float>(human.CurrentStep())) * kPixelsPerUnit +
        extraPixels_;
    // The angle error is drawn before the length error; swapping the two draws would change every
    // seeded run. It is added after the clamp, so a skilled swipe can reach 27 degrees.
    const float radians = (degrees + hand_.Range(-steadiness_.degreesError, steadiness_.degreesError)) / kDegrees;
    const float length =
        std::max(pixels, 200.0f) * (1.0f + hand_.Range(-steadiness_.pixelError, steadiness_.pixelError));
    touches_.Swipe(0, kSwipeStart, kSwipeStart + Platform::Vector2(std::sin(radians), std::cos(radians)) * length,
                   kSwipeFrames);
}

void SwipePlayer::Learn(const Platform::Vector3& rest) {
    const Platform::Vector3 aim = Flat(aimedAt_ - thrownFrom_);
    const float reach = glm::length(aim);
    // An aim right at the hand has no direction, and the division below would fail on it.
    if (reach <= 0.0f) return;
    const Platform::Vector3 along = aim / reach;
    const Platform::Vector3 miss = Flat(aimedAt_ - rest);
    // Positive when the roll stopped short, negative when it went too far, so the correction works
    // both ways.
    const float short_ = glm::dot(miss, along);
    const float aside = along.z * miss.x - along.x * miss.z; // to the right of the aim
    extraPixels_ += steadiness_.learningRate * short_ * kPixelsPerUnit;
    extraDegrees_ += steadiness_.learningRate * std::atan2(aside, reach) * kDegrees;
}

} // namespace Tossmark
