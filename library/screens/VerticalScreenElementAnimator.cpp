/*
 * Moves a UI element along its anchored y between a resting position and a point outside the
 * reference screen. Initialisation has to run first: it finds the scaler that the downward
 * distance is measured with and records the resting position. Show and Hide work out their outer
 * point at call time, then leave the motion to Slide on axis 1.
 */
#include "library/screens/VerticalScreenElementAnimator.h"

#include <stdexcept>

#include "library/screens/detail/Slide.h"
#include "platform/core/FieldReader.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"

namespace Vornkit::Assembly::Screens::Animators::Implementations {

void VerticalScreenElementAnimator::SetDirections(Directions showFrom, Directions hideTo) {
    showFrom_ = showFrom;
    hideTo_ = hideTo;
}

Platform::Vector2 VerticalScreenElementAnimator::ScreenSize() const {
    const Platform::CanvasScaler* scaler = canvasScaler_.Get();
    if (scaler == nullptr) {
        throw std::runtime_error("'" + Owner().Name() + "' has no canvas scaler above it to slide against");
    }
    return scaler->ReferenceResolution();
}

// With a reference height of 1080 and an element 200 high, Up gives y = 200 and Down gives y =
// -1080 - 200 = -1280. The current x is kept, so an instant hide does not shift the element
// sideways.
Platform::Vector2 VerticalScreenElementAnimator::PositionOf(Directions direction) {
    Platform::RectTransform& rect = RequireRect();
    const float height = rect.GetRect().height;
    const float x = rect.AnchoredPosition().x;
    switch (direction) {
        case Directions::Up:
            return {x, height};
        case Directions::Down:
            return {x, -ScreenSize().y - height};
    }
    return {0.0f, 0.0f};
}

void VerticalScreenElementAnimator::OnInitialize() {
    AbstractBasicTweenScreenElementAnimator::OnInitialize();
    Platform::SceneObject* parent = Owner().Parent();
    // Starting at the parent passes over a canvas on the element itself, which is considered only
    // when there is no parent.
    canvas_ = parent != nullptr ? Platform::Canvas::Of(*parent) : Platform::Canvas::Of(Owner());
    canvasScaler_ = canvas_ ? canvas_->GetComponent<Platform::CanvasScaler>() : nullptr;
    ScreenSize(); // fails here without a scaler
    // Taken once: Show returns to this point even if the element has been moved since.
    defaultPosition_ = Platform::Vector3(RequireRect().AnchoredPosition(), 0.0f);
}

void VerticalScreenElementAnimator::Show(bool instantly) {
    detail::Slide{*this, RequireRect(), 1}.Show(defaultPosition_, PositionOf(showFrom_), eases_.show, instantly);
}

void VerticalScreenElementAnimator::Hide(bool instantly) {
    detail::Slide{*this, RequireRect(), 1}.Hide(PositionOf(hideTo_), eases_.hide, instantly);
}

void VerticalScreenElementAnimator::ReadFields(Platform::FieldReader& fields) {
    AbstractScreenElementAnimator::ReadFields(fields);
    const std::initializer_list<std::pair<const char*, Directions>> names = {{"Up", Directions::Up},
                                                                             {"Down", Directions::Down}};
    fields.ReadEnum("showFrom", showFrom_, names).ReadEnum("hideTo", hideTo_, names);
    eases_.ReadFrom(fields);
}

} // namespace Vornkit::Assembly::Screens::Animators::Implementations
