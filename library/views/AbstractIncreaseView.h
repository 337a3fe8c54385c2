#pragma once

#include <string>

#include "library/feedback/IFeedbackObject.h"
#include "library/screens/ScreenElementController.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector.h"
#include "platform/tween/Sequence.h"

namespace Platform {
class Text;
}

namespace Vornkit::Assembly::Feedback {
class FeedbackController;
}

namespace Vornkit::Assembly::Miscellaneous::View {

// A screen element whose label announces that its value went up: it shrinks away, comes back
// with the updated text bouncing to twice its size, thumps (a heavy haptic pulse) and settles.
class AbstractIncreaseView : public Screens::Controller::ScreenElementController, public Feedback::IFeedbackObject {
public:
    // Plays the flourish from the resting scale `scale` (cutting a running one short); resolves
    // when it ends, 1.7 s × SpeedModifier later in game time. Timeline (× SpeedModifier):
    //   0.1 - 0.6  scale to 0 (linear); at 0.6 the label shows GetUpdatedText()
    //   0.8 - 1.2  scale to 2 × scale (OutBounce); at 1.1 a heavy haptic pulse
    //   1.2 - 1.7  scale back to `scale` (the tween engine's default easing), then exactly `scale`
    Platform::Promise<void> Play(const Platform::Vector3& scale);

    float SpeedModifier() const { return speedModifier_; }
    void SetSpeedModifier(float modifier) { speedModifier_ = modifier; }
    Platform::Text* LevelText() const { return levelText_.Get(); }
    void SetLevelText(Platform::Text* text);
    const Platform::Sequence& GetSequence() const { return sequence_; }

    // The label (from scene data, else from the container when bound) and the feedback controller.
    void Inject(Platform::Injector& injector) override;
    void ReadFields(Platform::FieldReader& fields);

protected:
    virtual std::string GetCurrentText() = 0;
    virtual std::string GetUpdatedText() = 0;
    void WriteLevelText(const std::string& text);

private:
    float speedModifier_ = 1.0f;
    Platform::Ref<Platform::Text> levelText_;
    Platform::Ref<Feedback::FeedbackController> feedbackController_;
    Platform::Sequence sequence_;
};

} // namespace Vornkit::Assembly::Miscellaneous::View
