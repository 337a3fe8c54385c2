#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector.h"

namespace Platform {
class FieldReader;
class Animator;
class BoxCollider;
class ParticleSystem;
} // namespace Platform

namespace Tossmark {

// One value zone of a table: a box laid over the table's surface (the BoxCollider on the zone's own
// object; only its geometry counts) that pays `value` or, as a next-step zone, moves the player a
// step. Its animator and particle bursts celebrate a payout.
//
// Scene data: "isNextStep", "value", and references "animator", "dollarParticles",
// "nextStepParticles"; a reference left out is taken from the zone's own object or the objects
// below it when it is created (none there: that part of the celebration is skipped).
class TableValueView : public Platform::Component {
public:
    bool IsNextStep() const { return isNextStep_; }
    // Money paid by the zone (not used for a next-step zone).
    int Value() const { return value_; }

    // True when the world `position`, taken into the box collider's local space (undoing its
    // object's position, rotation and scale) and less the box's centre, lies strictly within half
    // the size on each of the three axes: a point on a face is outside. Throws std::logic_error
    // naming the zone when its object has no box collider.
    bool Contains(const Platform::Vector3& position) const;

    // Next-step zone: restarts the next-step burst. Money zone: sets the animator trigger "play"
    // and restarts the dollar burst.
    void PlayCelebration();

    // "Next step" for a next-step zone, else the value in decimal digits.
    std::string ToString() const;

    void ReadFields(Platform::FieldReader& fields);
    void OnCreate() override;

private:
    const Platform::BoxCollider& Box() const;

    bool isNextStep_ = false;
    int value_ = 0;
    Platform::Ref<Platform::Animator> animator_;
    Platform::Ref<Platform::ParticleSystem> dollarParticles_;
    Platform::Ref<Platform::ParticleSystem> nextStepParticles_;
};

} // namespace Tossmark
