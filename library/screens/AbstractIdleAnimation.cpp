/*
 * Runs the start and reset hooks of an idle animation only when its playing state changes.
 * Toggle() initializes on first use, so OnInitialize() comes before the first OnStart().
 */
#include "library/screens/AbstractIdleAnimation.h"

#include "library/screens/ScreenElementController.h"
#include "platform/core/FieldReader.h"

namespace Vornkit::Assembly::Screens::Animations::Abstract {

void AbstractIdleAnimation::Initialize() {
    if (isInitialized_) return;
    screenElementController_ = GetComponent<Controller::ScreenElementController>();
    // Set before the hook, so a nested Initialize() returns at once.
    isInitialized_ = true;
    OnInitialize();
}

void AbstractIdleAnimation::Toggle(bool toggle) {
    Initialize();
    // A disabled animation treats a request to play as a request to stop.
    const bool playing = toggle && isEnabled_;
    if (playing == isPlaying_) return;
    isPlaying_ = playing;
    if (playing)
        OnStart();
    else
        OnReset();
}

void AbstractIdleAnimation::OnValueChanged() {
    if (!isPlaying_) return;
    // Restarting lets a running animation pick up the new values.
    OnReset();
    OnStart();
}

bool AbstractIdleAnimation::ScaledTime() const {
    const Controller::ScreenElementController* element = screenElementController_.Get();
    // Without a controller, scaled time is assumed.
    return element == nullptr || element->ScaledTime();
}

void AbstractIdleAnimation::ReadFields(Platform::FieldReader& fields) { fields("isEnabled", isEnabled_); }

} // namespace Vornkit::Assembly::Screens::Animations::Abstract
