#pragma once

#include "library/feedback/IFeedbackObject.h"
#include "library/screens/detail/ButtonPunch.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/di/Injectable.h"

namespace Platform {
class FieldReader;
}

namespace Vornkit::Assembly::Feedback {
class FeedbackController;
}

namespace Vornkit::Assembly::Miscellaneous::View {

// A button that answers every press with a light haptic pulse and, when playScaleAnimation is
// set, a punch of its scale in game time (it stands still while the game is paused).
class ResponsiveButton : public Platform::Component, public Platform::Injectable, public Feedback::IFeedbackObject {
public:
    bool PlayScaleAnimation() const { return playScaleAnimation_; }
    void SetPlayScaleAnimation(bool play) { playScaleAnimation_ = play; }

    void Inject(Platform::Injector& injector) override;
    void ReadFields(Platform::FieldReader& fields);
    // Subscribes OnClick to the click of the UI button on this object.
    void OnFirstFrame() override;
    void OnDestroy() override;

    void OnClick();
    const Platform::Tween& GetTween() const { return punch_.GetTween(); }

private:
    bool playScaleAnimation_ = true;
    Platform::Ref<Feedback::FeedbackController> feedbackController_;
    Screens::detail::ButtonPunch punch_;
};

} // namespace Vornkit::Assembly::Miscellaneous::View
