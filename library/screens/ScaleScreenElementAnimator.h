/*
 * Declares an animator that adds scale tweens to the base class's show and hide handling. The
 * start factor and the eases are read when a tween is built, so changing them affects the next
 * animation and not the one running.
 */
#pragma once

#include "library/screens/AbstractBasicTweenScreenElementAnimator.h"
#include "library/screens/ShowHideEases.h"
#include "platform/math/Vector.h"

namespace Vornkit::Assembly::Screens::Animators::Implementations {

// Scales the element up from defaultScale × fromScaleModifier to its resting scale, and down to
// nothing.
class ScaleScreenElementAnimator : public Abstract::AbstractBasicTweenScreenElementAnimator {
public:
    static constexpr const char* Title = "Scale";

    float FromScaleModifier() const { return fromScaleModifier_; }
    void SetFromScaleModifier(float modifier) { fromScaleModifier_ = modifier; }
    const ShowHideEases& Eases() const { return eases_; }
    void SetEases(const ShowHideEases& eases) { eases_ = eases; }
    const Platform::Vector3& DefaultScale() const { return defaultScale_; }

    void ReadFields(Platform::FieldReader& fields);

protected:
    void OnInitialize() override;
    void Show(bool instantly) override;
    void Hide(bool instantly) override;

private:
    // A factor of the resting scale: with 0.5 and a resting scale of 2, a show starts at 1. The
    // default 0 starts from nothing.
    float fromScaleModifier_ = 0.0f;
    ShowHideEases eases_{Platform::Ease::OutBack, Platform::Ease::InBack};
    // Holds 1 on each axis until OnInitialize stores the object's own scale.
    Platform::Vector3 defaultScale_{1.0f};
};

} // namespace Vornkit::Assembly::Screens::Animators::Implementations
