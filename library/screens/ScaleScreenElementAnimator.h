#pragma once

#include "library/screens/AbstractBasicTweenScreenElementAnimator.h"
#include "platform/math/Vector.h"
#include "platform/tween/Ease.h"

namespace Vornkit::Assembly::Screens::Animators::Implementations {

// Scales the element up from defaultScale × fromScaleModifier to its resting scale, and down to
// nothing.
class ScaleScreenElementAnimator : public Abstract::AbstractBasicTweenScreenElementAnimator {
public:
    static constexpr const char* Title = "Scale";

    float FromScaleModifier() const { return fromScaleModifier_; }
    void SetFromScaleModifier(float modifier) { fromScaleModifier_ = modifier; }
    void SetEases(Platform::Ease show, Platform::Ease hide);
    const Platform::Vector3& DefaultScale() const { return defaultScale_; }

    void ReadFields(Platform::FieldReader& fields);

protected:
    void OnInitialize() override;
    void Show(bool instantly) override;
    void Hide(bool instantly) override;

private:
    Platform::Ease easeShow_ = Platform::Ease::OutBack;
    float fromScaleModifier_ = 0.0f;
    Platform::Ease easeHide_ = Platform::Ease::InBack;
    Platform::Vector3 defaultScale_{1.0f};
};

} // namespace Vornkit::Assembly::Screens::Animators::Implementations
