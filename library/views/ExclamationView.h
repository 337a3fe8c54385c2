#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vector.h"
#include "platform/tween/Tween.h"

namespace Vornkit::Assembly::Miscellaneous::View {

// An exclamation mark that pops in and then pulses for as long as it is shown. It starts invisible:
// when created it remembers its local scale as the default and shrinks to zero.
class ExclamationView : public Platform::Component {
public:
    // Shows or hides the mark, only when that changes what it shows.
    void ToggleShow(bool show, bool instantly);
    // Stops the running animation where it is, then: shown at once (default scale, then the pulse),
    // popped in (to 3 × the default and back, then the pulse), hidden at once (scale zero) or
    // shrunk away in 0.1 s.
    void ToggleExclamation(bool toggle, bool instantly);
    // Pulses between the default scale and 1.5 × it, for ever.
    void PlayPulse();

    bool IsShowing() const { return isShowing_; }
    const Platform::Vector3& DefaultScale() const { return exclamationDefaultScale_; }

    void OnCreate() override;

private:
    Platform::Vector3 exclamationDefaultScale_{1.0f};
    Platform::Tween exclamationTween_;
    bool isShowing_ = false;
};

} // namespace Vornkit::Assembly::Miscellaneous::View
