/*
 * Turns the joystick's state into positions of UI elements. The rectangles looked up on the first
 * frame are reused in each late frame, where the input controller decides visibility and the
 * joystick controller supplies the centre, direction and deflection.
 */
#include "library/input/FloatingJoystickView.h"

#include "platform/core/FieldReader.h"
#include "platform/core/SceneObject.h"
#include "platform/di/DiContainer.h"
#include "platform/di/Injector.h"
#include "platform/input/InputSystem.h"
#include "platform/math/Mathf.h"
#include "platform/ui/Canvas.h"

namespace Vornkit::Assembly::FloatingJoystick::View {

void FloatingJoystickView::ReadFields(Platform::FieldReader& fields) {
    fields("stickMax", stickMax_)("stick", stick_)("container", container_);
}

void FloatingJoystickView::Inject(Platform::Injector& injector) {
    injector.Field(floatingJoystickController_).Field(inputController_);
}

void FloatingJoystickView::OnFirstFrame() {
    rectTransform_ = Platform::Ref<Platform::RectTransform>(Owner().GetComponent<Platform::RectTransform>());
    if (Platform::Canvas* canvas = Platform::Canvas::Of(Owner())) {
        canvasRect_ = Platform::Ref<Platform::RectTransform>(canvas->GetRectTransform());
    }
}

void FloatingJoystickView::OnLateFrame() {
    const Input::InputController* input = inputController_.Get();
    const Controller::FloatingJoystickController* joystick = floatingJoystickController_.Get();
    const bool touching = input != nullptr && input->IsTouching();
    // Done before the null checks below, so the container is still hidden or shown when there is
    // no joystick or canvas.
    if (Platform::RectTransform* container = container_.Get()) container->Owner().SetActive(touching);

    Platform::RectTransform* own = rectTransform_.Get();
    const Platform::RectTransform* canvas = canvasRect_.Get();
    if (joystick == nullptr || own == nullptr || canvas == nullptr) return;

    const Platform::ScreenMetrics screen = Platform::InputSystem::ScreenOf(GetEngine());
    const Platform::Vector2 canvasSize = canvas->Size();
    const Platform::Vector2 centre = joystick->StartPosition();
    // Scales by the share of the screen: a centre at x = 540 on a 1080 pixel wide screen and an
    // 800 unit wide canvas gives 400.
    own->SetAnchoredPosition({centre.x / static_cast<float>(screen.width) * canvasSize.x,
                              centre.y / static_cast<float>(screen.height) * canvasSize.y});
    if (Platform::RectTransform* stick = stick_.Get()) {
        // The direction has length 1 or 0, so the deflection alone sets the distance: with
        // stickMax_ 120, a magnitude of 0.5 puts the knob 60 units out.
        stick->SetAnchoredPosition(joystick->Direction() *
                                   Platform::Mathf::Lerp(0.0f, stickMax_, joystick->Magnitude()));
    }
}

} // namespace Vornkit::Assembly::FloatingJoystick::View
