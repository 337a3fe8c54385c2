#pragma once

#include "library/screens/AbstractBasicTweenScreenElementAnimator.h"
#include "library/screens/ShowHideEases.h"
#include "platform/math/Vector.h"

namespace Vornkit::Assembly::Screens::Animators::Abstract {

// An animator that fades its element's alpha between fade.x (hidden) and fade.y (shown). Both
// directions start from the other end: a show from fade.x, a hide from fade.y.
class AbstractFadeScreenElementAnimator : public AbstractBasicTweenScreenElementAnimator {
public:
    const Platform::Vector2& Fade() const { return fade_; }
    void SetFade(const Platform::Vector2& fade) { fade_ = fade; }
    const ShowHideEases& Eases() const { return eases_; }
    void SetEases(const ShowHideEases& eases) { eases_ = eases; }

    void ReadFields(Platform::FieldReader& fields);

protected:
    virtual float GetAlpha() = 0;
    virtual void ApplyAlpha(float alpha) = 0;

    void Show(bool instantly) override;
    void Hide(bool instantly) override;

private:
    void FadeTo(float from, float to, Platform::Ease ease, bool instantly);

    Platform::Vector2 fade_{0.0f, 1.0f};
    ShowHideEases eases_{Platform::Ease::OutQuad, Platform::Ease::InQuad};
};

} // namespace Vornkit::Assembly::Screens::Animators::Abstract
