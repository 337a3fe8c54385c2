#pragma once

#include <optional>

#include "library/screens/AbstractFadeScreenElementAnimator.h"
#include "library/screens/FadeTarget.h"

namespace Vornkit::Assembly::Screens::Animators::Implementations {

// Fades the image (or else the canvas group) on the element's object.
class FadeScreenElementAnimator : public Abstract::AbstractFadeScreenElementAnimator {
public:
    static constexpr const char* Title = "Fade";

    // Takes the target and fades from 0 to the alpha the element has now.
    void OnConstructed() override;
    const std::optional<FadeTarget>& Target() const { return target_; }

protected:
    void OnInitialize() override;
    float GetAlpha() override;
    void ApplyAlpha(float alpha) override;

private:
    FadeTarget& RequireTarget();

    std::optional<FadeTarget> target_;
};

} // namespace Vornkit::Assembly::Screens::Animators::Implementations
