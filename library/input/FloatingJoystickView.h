#pragma once

#include "library/input/FloatingJoystickController.h"
#include "library/input/InputController.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/di/Injectable.h"
#include "platform/ui/RectTransform.h"

namespace Platform {
class FieldReader;
}

namespace Vornkit::Assembly::FloatingJoystick::View {

// Draws the floating joystick on a canvas: after all updates it shows `container` exactly while a
// counted touch is down, moves its own element to the joystick's centre (screen pixels converted
// to canvas units) and the knob `stick` along the direction, up to `stickMax` canvas units at full
// deflection. Its own rectangle and the enclosing canvas's are looked up on its first frame; under
// no canvas (or with no joystick) the positions are left as they are.
class FloatingJoystickView : public Platform::Component, public Platform::Injectable {
public:
    // From data: "stickMax" (canvas units), "stick" and "container" (references to UI elements).
    void ReadFields(Platform::FieldReader& fields);
    void Inject(Platform::Injector& injector) override;

    float StickMax() const { return stickMax_; }
    void SetStickMax(float value) { stickMax_ = value; }
    void SetStick(Platform::RectTransform& stick) { stick_ = Platform::Ref<Platform::RectTransform>(stick); }
    void SetContainer(Platform::RectTransform& container) {
        container_ = Platform::Ref<Platform::RectTransform>(container);
    }

    void OnFirstFrame() override;
    void OnLateFrame() override;

private:
    float stickMax_ = 0.0f;
    Platform::Ref<Controller::FloatingJoystickController> floatingJoystickController_;
    Platform::Ref<Input::InputController> inputController_;
    Platform::Ref<Platform::RectTransform> stick_;
    Platform::Ref<Platform::RectTransform> container_;
    Platform::Ref<Platform::RectTransform> rectTransform_;
    Platform::Ref<Platform::RectTransform> canvasRect_;
};

} // namespace Vornkit::Assembly::FloatingJoystick::View
