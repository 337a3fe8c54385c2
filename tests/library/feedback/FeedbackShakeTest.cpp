#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FeedbackFixture.h"
#include "StandInCamera.h"
#include "platform/di/MissingBindingError.h"

namespace {

using FeedbackTest::ShakeRecordingCameraController;
using FeedbackTest::StandInCameraController;
using FeedbackTest::StandInShakeModel;
using FeedbackTest::StandInShakes;
using Platform::HapticType;
using Strings = std::vector<std::string>;
using Vornkit::Assembly::Feedback::FeedbackController;
using Vornkit::Assembly::Feedback::IFeedbackFilter;
using Vornkit::Assembly::Feedback::IFeedbackObject;

struct Source : IFeedbackObject {};
struct Bystander {
    virtual ~Bystander() = default;
};

class NoOddIds final : public IFeedbackFilter {
public:
    bool ShouldApply(const IFeedbackObject& /*invoker*/, int id) override { return id % 2 == 0; }
};

class FeedbackShakeTest : public FeedbackTest::FeedbackFixture {
protected:
    // Binds the recording camera (after the feedback controller was made, when it is asked for).
    ShakeRecordingCameraController& BindCamera() {
        container_->Bind<StandInCameraController>()
            .To<ShakeRecordingCameraController>()
            .FromNewComponentOnNewObject()
            .AsSingle();
        auto& camera = static_cast<ShakeRecordingCameraController&>(*container_->ResolveRef<StandInCameraController>());
        camera.pulses = &pulses_;
        return camera;
    }
};

TEST_F(FeedbackShakeTest, ThePulseComesFirstThenTheShakeOfACameraBoundLater) {
    FeedbackController& feedback = Feedback();
    ShakeRecordingCameraController& camera = BindCamera();
    const Source source;

    // The camera notes how many pulses had been played when it was asked to shake.
    feedback.Feedback(&source, HapticType::HeavyImpact, StandInShakes::Light, false, -1);
    EXPECT_EQ(pulses_.Types(), std::vector<HapticType>{HapticType::HeavyImpact});
    feedback.Feedback(&source, StandInShakes::Medium, true, -1);
    feedback.Feedback(&source, HapticType::LightImpact, StandInShakeModel{0.5f, 0.2f, 10, 45, false}, true, -1);
    EXPECT_EQ(camera.shakes, (Strings{"preset 1 false after 1 pulses", "preset 2 true after 1 pulses",
                                      "model 0.5 0.2 10 45 false true after 2 pulses"}));
    EXPECT_EQ(pulses_.Types(), (std::vector<HapticType>{HapticType::HeavyImpact, HapticType::LightImpact}));
}

TEST_F(FeedbackShakeTest, SwitchedOffHapticsStillShakeTheCamera) {
    FeedbackController& feedback = Feedback();
    ShakeRecordingCameraController& camera = BindCamera();
    const Source source;
    feedback.SetHapticEnabled(false);
    feedback.Feedback(&source, HapticType::HeavyImpact, StandInShakes::Light, true, -1);
    EXPECT_TRUE(pulses_.Pulses().empty());
    EXPECT_EQ(camera.shakes, Strings{"preset 1 true after 0 pulses"});
}

TEST_F(FeedbackShakeTest, NeitherPulseNorShakeForAnInvokerThatIsNoSourceOrIsFilteredOut) {
    container_->Bind<IFeedbackFilter>().FromInstance(
        std::static_pointer_cast<IFeedbackFilter>(std::make_shared<NoOddIds>()));
    FeedbackController& feedback = Feedback();
    ShakeRecordingCameraController& camera = BindCamera();
    const Bystander bystander;
    const Source source;
    feedback.Feedback(&bystander, HapticType::HeavyImpact, StandInShakes::Light, true, -1);
    feedback.Feedback(&bystander, StandInShakes::Light, true, 2);
    feedback.Feedback(&source, HapticType::HeavyImpact, StandInShakes::Light, true, 1);
    feedback.Feedback(&source, StandInShakes::ShortLight, true, 3);
    EXPECT_TRUE(pulses_.Pulses().empty());
    EXPECT_TRUE(camera.shakes.empty());
    feedback.Feedback(&source, StandInShakes::ShortLight, true, 4);
    EXPECT_EQ(camera.shakes, Strings{"preset 0 true after 0 pulses"});
}

TEST_F(FeedbackShakeTest, AShakeWithoutACameraControllerIsAMissingBinding) {
    FeedbackController& feedback = Feedback();
    const Source source;
    EXPECT_THROW(feedback.Feedback(&source, StandInShakes::Light, true, -1), Platform::MissingBindingError);
}

} // namespace
