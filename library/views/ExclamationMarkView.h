#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vector.h"
#include "platform/tween/Tween.h"

namespace Vornkit::Assembly::Miscellaneous::View {

// The exclamation pop-up driven by a flag: every frame in which Show differs from what it shows,
// it pops in (then pulses) or shrinks away. It starts invisible, with Show false.
class ExclamationMarkView : public Platform::Component {
public:
    bool Show() const { return show_; }
    void SetShow(bool show) { show_ = show; }

    // The animated pop-in (then the pulse) or shrink, stopping the running animation first.
    void ToggleExclamation(bool toggle);

    bool IsShowing() const { return isShowing_; }

    void OnCreate() override;
    void OnFrame() override;

private:
    bool show_ = false;
    Platform::Tween exclamationTween_;
    Platform::Vector3 exclamationDefaultScale_{1.0f};
    bool isShowing_ = false;
};

} // namespace Vornkit::Assembly::Miscellaneous::View
