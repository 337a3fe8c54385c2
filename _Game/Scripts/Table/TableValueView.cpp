/*
 * Decides whether a point lies in a zone's box and plays the effects for a payout. OnCreate fills
 * in references that data left out, so it has to run after ReadFields, which also sets the flag it
 * branches on. That flag selects which burst is looked up, which effects play and what text the
 * zone gives.
 */
#include "_Game/Scripts/Table/TableValueView.h"

#include <cmath>
#include <stdexcept>

#include "platform/core/FieldReader.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Animator.h"
#include "platform/render/ParticleSystem.h"

namespace Tossmark {

namespace {

// Stopping first makes a burst that is still playing start over when payouts follow closely.
void Restart(const Platform::Ref<Platform::ParticleSystem>& particles) {
    if (!particles) return;
    particles->Stop();
    particles->Play();
}

template <typename T>
void TakeFromHierarchyIfUnset(Platform::Ref<T>& field, const Platform::SceneObject& owner) {
    if (!field) field = Platform::Ref<T>(owner.GetComponentInChildren<T>(true));
}

} // namespace

void TableValueView::ReadFields(Platform::FieldReader& fields) {
    fields("isNextStep", isNextStep_)("value", value_);
    fields("animator", animator_)("dollarParticles", dollarParticles_)("nextStepParticles", nextStepParticles_);
}

void TableValueView::OnCreate() {
    TakeFromHierarchyIfUnset(animator_, Owner());
    if (isNextStep_) {
        TakeFromHierarchyIfUnset(nextStepParticles_, Owner());
    } else {
        TakeFromHierarchyIfUnset(dollarParticles_, Owner());
    }
}

const Platform::BoxCollider& TableValueView::Box() const {
    const auto* box = Owner().GetComponent<Platform::BoxCollider>();
    if (box == nullptr) throw std::logic_error("TableValueView '" + Owner().Name() + "' has no BoxCollider");
    return *box;
}

bool TableValueView::Contains(const Platform::Vector3& position) const {
    const Platform::BoxCollider& box = Box();
    // In local space the box is aligned with the axes, so a turned or scaled zone needs just three
    // range checks.
    const Platform::Vector3 local = box.GetTransform().InverseTransformPoint(position) - box.Center();
    for (int axis = 0; axis < 3; ++axis) {
        // The absolute value lets a negative size work like a positive one. A size of 2 gives a
        // half of 1: 0.99 is inside, 1 is outside.
        const float half = std::abs(box.Size()[axis]) * 0.5f;
        // Negating the whole test also rejects a NaN coordinate, since its comparisons are false.
        if (!(-half < local[axis] && local[axis] < half)) return false;
    }
    return true;
}

void TableValueView::PlayCelebration() {
    if (isNextStep_) {
        Restart(nextStepParticles_);
        return;
    }
    if (animator_) animator_->SetTrigger("play");
    Restart(dollarParticles_);
}

std::string TableValueView::ToString() const { return isNextStep_ ? "Next step" : std::to_string(value_); }

} // namespace Tossmark
