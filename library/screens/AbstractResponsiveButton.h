#pragma once

#include "library/feedback/IFeedbackObject.h"
#include "library/screens/detail/ButtonPunch.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/di/Injectable.h"

namespace Vornkit::Assembly::Feedback {
class FeedbackController;
}

namespace Vornkit::Assembly::View {

// A button that answers every press with a punch of its scale in real time (so it plays while the
// game is paused) and a light haptic pulse carrying FeedbackId.
class AbstractResponsiveButton : public Platform::Component,
                                 public Platform::Injectable,
                                 public Feedback::IFeedbackObject {
public:
    void Inject(Platform::Injector& injector) override;
    // Subscribes OnClick to the click of the UI button on this object.
    void OnFirstFrame() override;
    void OnDestroy() override;

    virtual void OnClick();
    const Platform::Tween& GetTween() const { return punch_.GetTween(); }

protected:
    // The number passed with each haptic request.
    virtual int FeedbackId() const = 0;

private:
    Platform::Ref<Feedback::FeedbackController> feedbackController_;
    Screens::detail::ButtonPunch punch_;
};

} // namespace Vornkit::Assembly::View
