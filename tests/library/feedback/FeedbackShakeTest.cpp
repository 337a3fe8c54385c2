/*
 * Checks that one feedback request drives both the haptic pulse and the camera shake, and that
 * each obeys its own conditions. The fixture swaps in a recording haptics backend, builds the
 * camera rig and binds the controller in the same container, so a shake shows up as a tween on the
 * camera's transform and as a displacement once frames have run. A last test uses a context
 * without a camera, where asking for a shake must throw.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../camera/CameraTestSupport.h"
#include "FeedbackFixture.h"
#include "library/feedback/FeedbackController.h"
#include "platform/di/MissingBindingError.h"
#include "platform/services/Haptics.h"
#include "platform/services/RecordingHapticsBackend.h"
#include "platform/tween/TweenEngine.h"

namespace {

using Platform::HapticType;
using Vornkit::Assembly::Camera::Model::CameraShakes;
using Vornkit::Assembly::Camera::Model::ShakeModel;
using Vornkit::Assembly::Feedback::FeedbackController;
using Vornkit::Assembly::Feedback::IFeedbackFilter;
using Vornkit::Assembly::Feedback::IFeedbackObject;

struct ShakeSource : IFeedbackObject {};
// Polymorphic but not derived from IFeedbackObject, so a run-time check of the invoker can turn it
// down.
struct ShakeBystander {
    virtual ~ShakeBystander() = default;
};

class NoOddIds final : public IFeedbackFilter {
public:
    // Even ids pass. A negative odd id is refused too, since -1 % 2 is -1 in C++ and not 0.
    bool ShouldApply(const IFeedbackObject& /*invoker*/, int id) override { return id % 2 == 0; }
};

// The game's camera rig with its real shakes, and the feedback controller in the same context.
class FeedbackShakeTest : public CameraTest::CameraFixture {
protected:
    FeedbackShakeTest()
        : pulses_(Platform::Haptics::Of(GetEngine())
                      .UseBackend<Platform::RecordingHapticsBackend>(&GetEngine().GetTime())) {
        BuildRig();
    }

    // Meant for one call per test, as it adds bindings to the shared container. The filter is
    // bound before the controller is resolved, so that it is there to be injected.
    FeedbackController& Feedback(std::shared_ptr<IFeedbackFilter> filter = nullptr) {
        Platform::DiContainer& container = *context_->Container();
        if (filter) container.Bind<IFeedbackFilter>().FromInstance(filter);
        container.Bind<FeedbackController>().FromNewComponentOnNewObject().UnderGroup("Default Controllers").AsSingle();
        return *container.ResolveRef<FeedbackController>();
    }
    bool Shaking() { return Platform::TweenEngine::Of(GetEngine()).IsTweening(&camera_->GetTransform()); }
    // The distance from the local origin, which is zero while the camera rests.
    float Displacement() const { return glm::length(camera_->GetTransform().LocalPosition()); }

    Platform::RecordingHapticsBackend& pulses_;
};

TEST_F(FeedbackShakeTest, SwitchedOffHapticsStillShakeTheCamera) {
    FeedbackController& feedback = Feedback();
    const ShakeSource source;
    feedback.SetHapticEnabled(false);
    feedback.Feedback(&source, HapticType::HeavyImpact, CameraShakes::Light, true, -1);
    EXPECT_TRUE(pulses_.Pulses().empty());
    EXPECT_TRUE(Shaking());
    // A new shake has not moved the camera yet; a few frames must pass before it is displaced.
    Step(3);
    EXPECT_GT(Displacement(), 0.0f);

    feedback.SetHapticEnabled(true);
    feedback.Feedback(&source, HapticType::HeavyImpact, CameraShakes::Medium, true, -1);
    EXPECT_EQ(pulses_.Types(), std::vector<HapticType>{HapticType::HeavyImpact});
    EXPECT_TRUE(Shaking());
}

TEST_F(FeedbackShakeTest, NeitherPulseNorShakeForAnInvokerThatIsNoSourceOrIsFilteredOut) {
    FeedbackController& feedback = Feedback(std::make_shared<NoOddIds>());
    const ShakeBystander bystander;
    const ShakeSource source;
    feedback.Feedback(&bystander, HapticType::HeavyImpact, CameraShakes::Light, true, -1);
    // Id 2 would pass the filter, so this request can fail only because of the invoker's type. The
    // two requests after it have a proper source and fail on their odd ids alone.
    feedback.Feedback(&bystander, CameraShakes::Light, true, 2);
    feedback.Feedback(&source, HapticType::HeavyImpact, CameraShakes::Light, true, 1);
    feedback.Feedback(&source, CameraShakes::ShortLight, true, 3);
    Step(3);
    EXPECT_TRUE(pulses_.Pulses().empty());
    EXPECT_FALSE(Shaking());
    EXPECT_EQ(Displacement(), 0.0f);

    // An accepted id on the same controller does shake, which shows that the silence above came
    // from the refusals and not from the setup.
    feedback.Feedback(&source, CameraShakes::ShortLight, true, 4);
    EXPECT_TRUE(Shaking());
    EXPECT_TRUE(pulses_.Pulses().empty()); // the shake-only form plays no pulse
}

TEST_F(FeedbackShakeTest, GivenValuesShakeOnTheClockAsked) {
    FeedbackController& feedback = Feedback();
    const ShakeSource source;
    // Stopping game time separates the two clocks: a shake on scaled time cannot advance, while
    // one on real time can.
    GetEngine().GetTime().SetTimeScale(0.0f);
    feedback.Feedback(&source, HapticType::LightImpact, CameraShakes::Light, true, -1);
    Step(5);
    EXPECT_EQ(Displacement(), 0.0f); // game time stands still

    // The false after the model selects real time; the one inside the model belongs to the shake's
    // own values.
    feedback.Feedback(&source, HapticType::LightImpact, ShakeModel{0.5f, 0.3f, 10, 45, false}, false, -1);
    Step(5);
    EXPECT_GT(Displacement(), 0.0f); // real time runs on
    // Both requests pulsed, so stopped game time holds back the shake but not the haptics.
    EXPECT_EQ(pulses_.Pulses().size(), 2u);
}

class FeedbackWithoutCameraTest : public FeedbackTest::FeedbackFixture {};

TEST_F(FeedbackWithoutCameraTest, AShakeWithoutACameraControllerIsAMissingBinding) {
    FeedbackController& feedback = Feedback();
    const ShakeSource source;
    // The controller was resolved above without a camera, so the missing binding surfaces only
    // when a shake is asked for.
    EXPECT_THROW(feedback.Feedback(&source, CameraShakes::Light, true, -1), Platform::MissingBindingError);
}

} // namespace
