/*
 * Combines the canvas groups at and above an object into one answer. The three static queries
 * share one walk up through the parents and differ only in how they fold the enabled groups: a
 * product for alpha, a logical and for the two flags. Nothing is cached, so a changed setting
 * counts at the next query.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/core/FieldReader.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Mathf.h"
#include "platform/ui/detail/Behaviours.h"

namespace Platform {
namespace {

// Asks for Enabled() and not for IsActiveAndEnabled().
template <typename Visit>
void ForEachEnabledGroup(const SceneObject& object, Visit&& visit) {
    for (const SceneObject* node = &object; node != nullptr; node = node->Parent()) {
        for (const auto& component : UiDetail::Behaviours(*node)) {
            const auto* group = dynamic_cast<const CanvasGroup*>(component.get());
            if (group != nullptr && group->Enabled() && !group->IsDestroying()) visit(*group);
        }
    }
}

} // namespace

void CanvasGroup::SetAlpha(float alpha) { alpha_ = Mathf::Clamp01(alpha); }

void CanvasGroup::ReadFields(FieldReader& fields) {
    fields("alpha", alpha_)("interactable", interactable_)("blocksRaycasts", blocksRaycasts_);
    // Negated so that a NaN, which fails both comparisons, is refused too.
    if (!(alpha_ >= 0.0f && alpha_ <= 1.0f)) fields.Fail(fields.Path() + ".alpha", "an alpha lies within 0..1");
}

float CanvasGroup::EffectiveAlpha(const SceneObject& object) {
    float alpha = 1.0f;
    // Two groups at 0.5 give 0.25; with no enabled group the result stays 1.
    ForEachEnabledGroup(object, [&](const CanvasGroup& group) { alpha *= group.Alpha(); });
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const SceneObject& object) {
    bool allows = true;
    ForEachEnabledGroup(object, [&](const CanvasGroup& group) { allows = allows && group.Interactable(); });
    return allows;
}

bool CanvasGroup::AllowsRaycasts(const SceneObject& object) {
    bool allows = true;
    ForEachEnabledGroup(object, [&](const CanvasGroup& group) { allows = allows && group.BlocksRaycasts(); });
    return allows;
}

} // namespace Platform
