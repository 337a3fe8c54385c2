#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "library/views/ExclamationMarkView.h"
#include "library/views/ExclamationView.h"
#include "platform/core/SceneObject.h"
#include "platform/tween/TweenEngine.h"

namespace {

using Platform::Vector3;
using Vornkit::Assembly::Miscellaneous::View::ExclamationMarkView;
using Vornkit::Assembly::Miscellaneous::View::ExclamationView;

constexpr float kFrame = 0.01f;

class ExclamationViewTest : public TestSupport::EngineFixture {
protected:
    template <typename View>
    View& Make() {
        Platform::SceneObject& object = CreateObject("Exclamation");
        object.GetTransform().SetLocalScale({2, 2, 2});
        View& view = object.AddComponent<View>();
        transform_ = &object.GetTransform();
        return view;
    }
    float Scale() const { return transform_->LocalScale().x; }
    void Seconds(float seconds) { Step(static_cast<int>(std::lround(seconds / kFrame)), kFrame); }

    // Steps through a pop-in from its first frame: it reaches 3 × the default scale (6) by 0.2 s,
    // holds it through the pause and settles on the default (2) by 0.55 s, then pulses.
    void ExpectPopIn() {
        Seconds(0.25f);
        EXPECT_NEAR(Scale(), 6.0f, 1e-3f) << "in the pause at three times the default";
        Seconds(0.34f);
        EXPECT_GT(Scale(), 1.99f) << "back at the default, then pulsing above it";
        float largest = 0.0f;
        for (int frame = 0; frame < 60; ++frame) {
            Step(1, kFrame);
            largest = std::max(largest, Scale());
            EXPECT_GE(Scale(), 2.0f - 1e-3f);
            EXPECT_LE(Scale(), 3.0f + 1e-3f);
        }
        EXPECT_GT(largest, 2.9f) << "the pulse reaches 1.5 times the default";
    }

    Platform::Transform* transform_ = nullptr;
};

TEST_F(ExclamationViewTest, ItStartsInvisibleAndPopsInOnceThenPulses) {
    ExclamationView& view = Make<ExclamationView>();
    EXPECT_EQ(transform_->LocalScale(), Vector3(0, 0, 0));
    EXPECT_EQ(view.DefaultScale(), Vector3(2, 2, 2));
    EXPECT_FALSE(view.IsShowing());

    view.ToggleShow(true, false);
    Seconds(0.1f);
    // Asked again while popping in: nothing restarts.
    view.ToggleShow(true, false);
    Seconds(0.15f);
    EXPECT_NEAR(Scale(), 6.0f, 1e-3f);
    Seconds(0.34f);
    EXPECT_GT(Scale(), 1.99f);
    EXPECT_TRUE(view.IsShowing());

    // Hidden at once: zero, and the pulse is gone.
    view.ToggleShow(false, true);
    EXPECT_EQ(transform_->LocalScale(), Vector3(0, 0, 0));
    Seconds(0.5f);
    EXPECT_EQ(transform_->LocalScale(), Vector3(0, 0, 0));
    EXPECT_FALSE(Platform::TweenEngine::Of(GetEngine()).IsTweening(transform_));
}

TEST_F(ExclamationViewTest, TheAnimatedFormsPopInAndShrinkTheInstantOnesSnap) {
    ExclamationView& view = Make<ExclamationView>();
    view.ToggleShow(true, false);
    ExpectPopIn();

    view.ToggleShow(false, false);
    Seconds(0.12f);
    EXPECT_NEAR(Scale(), 0.0f, 1e-4f);

    // Shown at once: the default scale now, the pulse from there.
    view.ToggleShow(true, true);
    EXPECT_EQ(Scale(), 2.0f);
    Seconds(0.5f);
    EXPECT_GT(Scale(), 2.5f);
}

TEST_F(ExclamationViewTest, TheMarkFollowsItsFlagEveryFrame) {
    ExclamationMarkView& mark = Make<ExclamationMarkView>();
    EXPECT_EQ(transform_->LocalScale(), Vector3(0, 0, 0));
    Step(3, kFrame);
    EXPECT_EQ(Scale(), 0.0f);

    mark.SetShow(true);
    ExpectPopIn();
    EXPECT_TRUE(mark.IsShowing());

    mark.SetShow(false);
    Seconds(0.13f);
    EXPECT_NEAR(Scale(), 0.0f, 1e-4f);
    EXPECT_FALSE(mark.IsShowing());
}

TEST_F(ExclamationViewTest, AViewDestroyedWhilePoppingInIsNotTouchedAgain) {
    ExclamationView& view = Make<ExclamationView>();
    view.ToggleShow(true, false);
    Seconds(0.1f);
    // The view goes, its object stays: the pop-in dies with the view and no pulse starts.
    GetEngine().DestroyImmediate(view);
    Seconds(1.0f);
    EXPECT_FALSE(Platform::TweenEngine::Of(GetEngine()).IsTweening(transform_));
}

} // namespace
