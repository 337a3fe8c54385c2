#pragma once

#include "platform/core/Component.h"
#include "platform/math/Color.h"

namespace Platform {

class Canvas;
class FieldReader;
class RectTransform;

// Something drawn in a UI rectangle (an image, a text). When it is enabled, on an active object,
// and a raycast target, touches inside its rectangle hit it.
class Graphic : public Component {
public:
    // Gives the object a RectTransform if it has none yet.
    void OnCreate() override;

    const Color& GetColor() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool target) { raycastTarget_ = target; }

    RectTransform& GetRectTransform() const;
    // The nearest canvas at or above the element, or nullptr.
    Canvas* GetCanvas() const;
    // The colour's alpha times the alphas of the canvas groups at and above the element.
    float EffectiveAlpha() const;

    // Scene data: "color", "raycastTarget", then the graphic's own fields (see the subclasses).
    // Gives the object its RectTransform at once, so that the children read after it measure
    // from its rectangle.
    void ReadFields(FieldReader& fields);

protected:
    Graphic() = default;
    // The subclass's own fields; none unless it overrides this.
    virtual void ReadGraphicFields(FieldReader& /*fields*/) {}

private:
    Color color_ = Color::White();
    bool raycastTarget_ = true;
};

} // namespace Platform
