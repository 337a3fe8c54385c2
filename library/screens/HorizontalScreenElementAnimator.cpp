/*
 * Slides an element between its resting place and a point beyond the left or right edge of the
 * screen. The resting place is recorded once at initialisation, while the outer points are worked
 * out again for each run, so they follow changes in the element's or the screen's width. The
 * movement itself is left to detail::Slide.
 */
#include "library/screens/HorizontalScreenElementAnimator.h"

#include "library/screens/detail/Slide.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/RectTransform.h"

namespace Vornkit::Assembly::Screens::Animators::Implementations {

void HorizontalScreenElementAnimator::SetDirections(Directions showFrom, Directions hideTo) {
    showFrom_ = showFrom;
    hideTo_ = hideTo;
}

Platform::Vector2 HorizontalScreenElementAnimator::PositionOf(Directions direction) {
    Platform::RectTransform& rect = RequireRect();
    const float width = rect.GetRect().width;
    const float y = rect.AnchoredPosition().y;
    // Both sides keep the current y, so the slide stays level. With width 200 and y 40 on a screen
    // 1080 pixels wide, left gives (-200, 40) and right gives (1280, 40).
    switch (direction) {
        case Directions::Left:
            return {-width, y};
        case Directions::Right:
            return {static_cast<float>(Platform::InputSystem::ScreenOf(GetEngine()).width) + width, y};
    }
    return {0.0f, 0.0f};
}

void HorizontalScreenElementAnimator::OnInitialize() {
    AbstractBasicTweenScreenElementAnimator::OnInitialize();
    // Toggle initialises before it calls Show or Hide, so this is read before the animator has
    // moved the element; read later, it could record an off-screen point as the resting place.
    defaultPosition_ = Platform::Vector3(RequireRect().AnchoredPosition(), 0.0f);
}

void HorizontalScreenElementAnimator::Show(bool instantly) {
    detail::Slide{*this, RequireRect(), 0}.Show(defaultPosition_, PositionOf(showFrom_), eases_.show, instantly);
}

void HorizontalScreenElementAnimator::Hide(bool instantly) {
    detail::Slide{*this, RequireRect(), 0}.Hide(PositionOf(hideTo_), eases_.hide, instantly);
}

void HorizontalScreenElementAnimator::ReadFields(Platform::FieldReader& fields) {
    AbstractScreenElementAnimator::ReadFields(fields);
    const std::initializer_list<std::pair<const char*, Directions>> names = {{"Left", Directions::Left},
                                                                             {"Right", Directions::Right}};
    fields.ReadEnum("showFrom", showFrom_, names).ReadEnum("hideTo", hideTo_, names);
    eases_.ReadFrom(fields);
}

} // namespace Vornkit::Assembly::Screens::Animators::Implementations
