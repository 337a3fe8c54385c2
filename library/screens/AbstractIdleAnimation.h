#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Platform {
class FieldReader;
}

namespace Vornkit::Assembly::Screens::Controller {
class ScreenElementController;
}

namespace Vornkit::Assembly::Screens::Animations::Abstract {

// A loop that plays on a screen element for as long as it is shown: its animator starts it after
// the show animation and stops it after the hide.
class AbstractIdleAnimation : public Platform::Component {
public:
    // Takes the element of this object and runs OnInitialize, the first time only.
    void Initialize();
    // Starts (toggle, when the loop is enabled) or stops the loop; asking for the state it is
    // already in does nothing.
    void Toggle(bool toggle);
    // Design time: a changed setting restarts a playing loop with the new values.
    void OnValueChanged();

    bool IsPlaying() const { return isPlaying_; }
    // When false the loop never starts.
    bool IdleEnabled() const { return isEnabled_; }
    void SetIdleEnabled(bool enabled) { isEnabled_ = enabled; }
    Controller::ScreenElementController* ScreenElementController() const { return screenElementController_.Get(); }

    void ReadFields(Platform::FieldReader& fields);

protected:
    virtual void OnInitialize() {}
    virtual void OnStart() = 0;
    virtual void OnReset() = 0;
    // Whether the element's durations follow the time scale (true without an element).
    bool ScaledTime() const;

private:
    bool isPlaying_ = false;
    bool isInitialized_ = false;
    bool isEnabled_ = true;
    Platform::Ref<Controller::ScreenElementController> screenElementController_;
};

} // namespace Vornkit::Assembly::Screens::Animations::Abstract
