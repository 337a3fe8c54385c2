#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../screens/ScreenFixture.h"
#include "library/screens/ScreenElementAnimatorRegistry.h"
#include "library/views/AbstractLevelIncreaseView.h"
#include "platform/core/Engine.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

namespace {

using Platform::HapticType;
using Platform::Promise;
using Platform::Vector3;

class LevelLabel final : public Vornkit::Assembly::Miscellaneous::View::AbstractLevelIncreaseView {
protected:
    std::string GetCurrentText() override { return "Level 1"; }
    std::string GetUpdatedText() override { return "Level 2"; }
};

class IncreaseViewTest : public ScreensTest::ScreenFixture {
protected:
    IncreaseViewTest() : screen_(MakeScreen("Main")) {
        Platform::SceneObject& object = MakeRect("Level", screen_.Owner(), {0, 0}, {300, 80}).Owner();
        text_ = &object.AddComponent<Platform::Text>();
        object.AddComponent<Platform::CanvasGroup>(); // what the fade animator fades
        view_ = &object.AddUncreatedComponent<LevelLabel>();
        view_->SetLevelText(text_);
        container_->InjectComponent(*view_);
        GetEngine().CreateComponent(*view_);
        view_->SetAnimatorType(Vornkit::Assembly::Screens::Controller::ScreenElementAnimatorRegistry::Of(GetEngine())
                                   .FindByTitle("Fade")
                                   ->type);
        view_->SetAnimationDuration(0.3f);
        view_->ToggleRegistration(true);
        object.GetTransform().SetLocalScale(Vector3(2.0f));
    }
    float Scale() const { return view_->GetTransform().LocalScale().x; }

    ScreensTest::ScreenController& screen_;
    Platform::Text* text_ = nullptr;
    LevelLabel* view_ = nullptr;
};

TEST_F(IncreaseViewTest, WithoutARequestTheUpdatedTextShowsAtOnceAndNothingPlays) {
    const Promise<void> shown = screen_.Toggle(true);
    EXPECT_EQ(text_->GetText(), "Level 2");
    EXPECT_NEAR(StepUntilSettled(shown), 0.3, 1e-4);
    EXPECT_FALSE(view_->GetSequence().IsActive());
    EXPECT_TRUE(pulses_.Pulses().empty());
}

TEST_F(IncreaseViewTest, ARequestedIncreasePlaysTheFlourishAfterTheShowAndTheScreenWaitsForIt) {
    view_->SetShowLevelIncreased(true);
    const Promise<void> shown = screen_.Toggle(true);
    EXPECT_EQ(text_->GetText(), "Level 1");

    Step(6, kDt); // the show animation is over; the flourish is made, to start at the next update
    EXPECT_TRUE(view_->GetSequence().IsActive());
    EXPECT_FALSE(view_->ShowLevelIncreased());
    ASSERT_TRUE(view_->StartScale().has_value());
    EXPECT_EQ(*view_->StartScale(), Vector3(2.0f));
    Step(1, kDt);
    Step(10, kDt); // 0.55 s in: nearly gone, old text
    EXPECT_EQ(text_->GetText(), "Level 1");
    EXPECT_LT(Scale(), 0.25f);
    Step(1, kDt); // 0.6 s: at scale 0
    EXPECT_FLOAT_EQ(Scale(), 0.0f);
    // The swap is a timeline callback at 0.6 s; on an exact frame boundary it may land a frame late,
    // still while the label is at scale 0.
    Step(1, kDt);
    EXPECT_EQ(text_->GetText(), "Level 2");
    EXPECT_FLOAT_EQ(Scale(), 0.0f);
    Step(3, kDt); // 0.8 s: the bounce up starts
    EXPECT_TRUE(pulses_.Pulses().empty());
    Step(7, kDt); // the thump at 1.1 s
    EXPECT_EQ(pulses_.Types(), std::vector<HapticType>{HapticType::HeavyImpact});
    Step(1, kDt); // 1.2 s: at twice the resting scale
    EXPECT_NEAR(Scale(), 4.0f, 1e-4f);
    EXPECT_TRUE(shown.IsPending());
    Step(10, kDt); // 1.7 s
    EXPECT_TRUE(shown.IsResolved());
    EXPECT_EQ(view_->GetTransform().LocalScale(), Vector3(2.0f));

    // Once per request.
    ASSERT_TRUE(screen_.Toggle(false, true).IsResolved());
    const Promise<void> again = screen_.Toggle(true);
    EXPECT_EQ(text_->GetText(), "Level 2");
    EXPECT_NEAR(StepUntilSettled(again), 0.3, 1e-4);
}

TEST_F(IncreaseViewTest, TheSpeedModifierScalesTheFlourishAndANewPlayCutsTheOldOne) {
    ASSERT_TRUE(screen_.Toggle(true, true).IsResolved());
    view_->SetSpeedModifier(0.5f);
    const Promise<void> first = view_->Play(Vector3(2.0f));
    Step(4, kDt);
    const Promise<void> second = view_->Play(Vector3(2.0f));
    EXPECT_EQ(view_->GetTransform().LocalScale(), Vector3(2.0f)); // back to rest at once
    EXPECT_NEAR(StepUntilSettled(second), 0.85, 1e-4);
    EXPECT_TRUE(first.IsPending());
    EXPECT_EQ(pulses_.Pulses().size(), 1u);
}

} // namespace
