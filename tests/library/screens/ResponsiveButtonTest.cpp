/*
 * Checks what a press on a responsive button sets off: a punch of its scale, a haptic pulse and a
 * question to the feedback filter carrying the button's number. Buttons are injected from a
 * container that holds a recording filter, then pressed through simulated taps, so the whole way
 * from touch to feedback is exercised. Scale and tween state are read between steps, which shows
 * when a punch starts, ends or stands still.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ScreenFixture.h"
#include "library/feedback/IFeedbackFilter.h"
#include "library/screens/AbstractResponsiveButton.h"
#include "library/screens/ResponsiveButton.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"

namespace {

using Platform::HapticType;
using Platform::Vector3;
using Vornkit::Assembly::Feedback::IFeedbackFilter;
using Vornkit::Assembly::Feedback::IFeedbackObject;
using Vornkit::Assembly::Miscellaneous::View::ResponsiveButton;

class NumberedButton final : public Vornkit::Assembly::View::AbstractResponsiveButton {
protected:
    int FeedbackId() const override { return 5; }
};

// Lets everything through and remembers the numbers asked about.
class IdRecorder final : public IFeedbackFilter {
public:
    bool ShouldApply(const IFeedbackObject& /*invoker*/, int id) override {
        ids.push_back(id);
        return true;
    }
    std::vector<int> ids;
};

class ResponsiveButtonTest : public ScreensTest::ScreenFixture {
protected:
    ResponsiveButtonTest() {
        // Bound before a button is made, since injection takes the filter from the container. The
        // fixture keeps its own pointer to read the recorded numbers.
        container_->Bind<IFeedbackFilter>().FromInstance(std::static_pointer_cast<IFeedbackFilter>(ids_));
    }

    // A 200x100 button at (100, 100) with a responsive component of type T, injected and past its
    // first frame.
    template <typename T>
    T& MakeButton() {
        Platform::SceneObject& object = MakeRect("Button", CanvasObject(), {100, 100}, {200, 100}).Owner();
        object.AddComponent<Platform::Image>();
        object.AddComponent<Platform::Button>();
        // The component is added without being created, so that its dependencies are in place
        // before creation runs.
        T& button = object.AddUncreatedComponent<T>();
        container_->InjectComponent(button);
        GetEngine().CreateComponent(button);
        Step(1, kDt);
        return button;
    }
    void Press() {
        // The point is the middle of the button: 100 + 200 / 2 and 100 + 100 / 2.
        source_.Tap(0, {200, 150});
        Step(2, kDt);
    }
    std::shared_ptr<IdRecorder> ids_ = std::make_shared<IdRecorder>();
};

TEST_F(ResponsiveButtonTest, ASecondPressCompletesTheFirstPunchSoTheButtonNeverGrowsFromAPunchedSize) {
    NumberedButton& button = MakeButton<NumberedButton>();
    Press();
    // This handle stays with the first punch, so it can still be asked about after the second
    // press has started another.
    const Platform::Tween first = button.GetTween();
    EXPECT_TRUE(first.IsActive());
    EXPECT_NE(button.GetTransform().LocalScale(), Vector3(1.0f));

    Press(); // 0.1 s later
    EXPECT_FALSE(first.IsActive());
    EXPECT_TRUE(button.GetTween().IsActive());
    Step(10, kDt);
    EXPECT_FALSE(button.GetTween().IsActive());
    // An exact comparison: a second punch that began from an enlarged scale would return to that
    // scale and not to 1.
    EXPECT_EQ(button.GetTransform().LocalScale(), Vector3(1.0f));

    EXPECT_EQ(pulses_.Types(), (std::vector<HapticType>{HapticType::LightImpact, HapticType::LightImpact}));
    EXPECT_EQ(ids_->ids, (std::vector<int>{5, 5}));
}

TEST_F(ResponsiveButtonTest, OnlyTheAbstractButtonsPunchPlaysWhileTheGameIsPaused) {
    NumberedButton& numbered = MakeButton<NumberedButton>();
    GetEngine().GetTime().SetTimeScale(0.0f);
    Press();
    EXPECT_NE(numbered.GetTransform().LocalScale(), Vector3(1.0f));
    Step(10, kDt);
    EXPECT_EQ(numbered.GetTransform().LocalScale(), Vector3(1.0f));
    // The next button is made at the same place, so the old one has to go before the tap.
    GetEngine().DestroyImmediate(numbered.Owner());

    ResponsiveButton& plain = MakeButton<ResponsiveButton>();
    Press();
    // The plain button's punch has started but follows game time, so at scale 0 it makes no
    // progress until the time scale is restored.
    EXPECT_TRUE(plain.GetTween().IsActive());
    EXPECT_EQ(plain.GetTransform().LocalScale(), Vector3(1.0f));
    GetEngine().GetTime().SetTimeScale(1.0f);
    Step(2, kDt);
    EXPECT_NE(plain.GetTransform().LocalScale(), Vector3(1.0f));
    // The plain button does not set a number of its own and reports -1.
    EXPECT_EQ(ids_->ids, (std::vector<int>{5, -1}));
}

TEST_F(ResponsiveButtonTest, WithoutTheScaleAnimationOnlyTheHapticPlays) {
    ResponsiveButton& button = MakeButton<ResponsiveButton>();
    button.SetPlayScaleAnimation(false);
    Press();
    EXPECT_FALSE(button.GetTween().IsActive());
    EXPECT_EQ(button.GetTransform().LocalScale(), Vector3(1.0f));
    EXPECT_EQ(pulses_.Types(), std::vector<HapticType>{HapticType::LightImpact});

    // A destroyed button component no longer answers its UI button.
    GetEngine().DestroyImmediate(button);
    Press();
    // Only the responsive component was destroyed. Its object and UI button still receive the tap,
    // yet the count stays at the one pulse from before.
    EXPECT_EQ(pulses_.Pulses().size(), 1u);
}

} // namespace
