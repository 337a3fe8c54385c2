#pragma once

#include "platform/core/Component.h"

namespace Platform {

class FieldReader;
class SceneObject;

// Settings that apply to a whole UI subtree: an alpha multiplied into every element below, whether
// its buttons can be used, and whether its elements take touches at all. A disabled group has no
// effect.
class CanvasGroup : public Component {
public:
    // Clamped to 0..1.
    float Alpha() const { return alpha_; }
    void SetAlpha(float alpha);
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    bool BlocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool blocks) { blocksRaycasts_ = blocks; }

    // Scene data: "alpha" (0..1), "interactable", "blocksRaycasts".
    void ReadFields(FieldReader& fields);

    // The product of the alphas of the enabled groups on `object` and above it.
    static float EffectiveAlpha(const SceneObject& object);
    // False when an enabled group on `object` or above it is not interactable.
    static bool AllowsInteraction(const SceneObject& object);
    // False when an enabled group on `object` or above it does not block raycasts.
    static bool AllowsRaycasts(const SceneObject& object);

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
};

} // namespace Platform
