/*
 * Ties a drawn element to its rectangle, its canvas and the groups above it, looking each up
 * afresh at every call.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/FieldReader.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace Platform {

void Graphic::OnCreate() { RectTransform::Require(Owner()); }

RectTransform& Graphic::GetRectTransform() const { return RectTransform::Require(Owner()); }

Canvas* Graphic::GetCanvas() const { return Canvas::Of(Owner()); }

// A colour alpha of 0.5 under one group at 0.5 gives 0.25.
float Graphic::EffectiveAlpha() const { return color_.a * CanvasGroup::EffectiveAlpha(Owner()); }

void Graphic::ReadFields(FieldReader& fields) {
    RectTransform::Require(Owner());
    fields("color", color_)("raycastTarget", raycastTarget_);
    // Runs last, so the shared fields are already set.
    ReadGraphicFields(fields);
}

} // namespace Platform
