#pragma once

#include "library/screens/AbstractIdleAnimation.h"
#include "platform/math/Vector.h"
#include "platform/tween/Tween.h"

namespace Vornkit::Assembly::Screens::Animations::Implementations {

// Breathes: the scale goes from rest to sizeMultiplier × rest in `duration` seconds and back, for
// ever, with the tween engine's default easing.
class ScaleIdleAnimation : public Abstract::AbstractIdleAnimation {
public:
    float SizeMultiplier() const { return sizeMultiplier_; }
    void SetSizeMultiplier(float multiplier) { sizeMultiplier_ = multiplier; }
    float Duration() const { return duration_; }
    void SetDuration(float seconds) { duration_ = seconds; }
    const Platform::Vector3& DefaultScale() const { return defaultScale_; }
    const Platform::Tween& GetTween() const { return tween_; }

    void ReadFields(Platform::FieldReader& fields);

protected:
    void OnInitialize() override;
    void OnStart() override;
    // Kills the loop where it stands and puts the resting scale back.
    void OnReset() override;

private:
    float sizeMultiplier_ = 1.5f;
    float duration_ = 0.5f;
    Platform::Vector3 defaultScale_{1.0f};
    Platform::Tween tween_;
};

} // namespace Vornkit::Assembly::Screens::Animations::Implementations
