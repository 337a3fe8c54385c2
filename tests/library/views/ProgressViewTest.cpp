/*
 * Builds a bar with a fill, an optional image and a percentage text, then feeds it progress values
 * and checks what the view writes to them. Size mode changes the width of the fill's rectangle;
 * Fill mode changes the image's fill amount and leaves the rectangle alone. Updates return a
 * promise: an instant one is resolved on return, an animated one settles after 0.3 s of stepped
 * frames, and one without the image it needs is rejected. MakeBar keeps the latest fill and text
 * in the fixture's fields for the checks.
 */
#include <gtest/gtest.h>

#include <string>

#include "../screens/ScreenFixture.h"
#include "library/views/LevelProgressView.h"
#include "platform/core/Engine.h"
#include "platform/promise/Promises.h"
#include "platform/ui/Text.h"

namespace {

using Platform::Promise;
using Vornkit::Assembly::Miscellaneous::View::LevelProgressView;
using Vornkit::Assembly::Miscellaneous::View::ProgressView;

class ProgressViewTest : public ScreensTest::ScreenFixture {
protected:
    // A bar 400 wide with a fill anchored at its left, the view on the bar, a text beside it.
    template <typename T = ProgressView>
    T& MakeBar(ProgressView::Modes mode, float minimum = 0.0f, bool withImage = true) {
        Platform::SceneObject& bar = MakeRect("Bar", CanvasObject(), {100, 100}, {400, 40}).Owner();
        fill_ = &MakeRect("Fill", bar, {0, 0}, {400, 40});
        if (withImage) {
            fillImage_ = &fill_->Owner().AddComponent<Platform::Image>();
            // Set before the view is created: Fill mode takes this amount, not 1, as its full
            // value.
            fillImage_->SetFillAmount(0.8f);
        }
        text_ = &MakeRect("Percent", bar, {0, 50}, {100, 40}).Owner().AddComponent<Platform::Text>();
        // The view stays uncreated until its mode, floor, fill and text are set and its
        // dependencies injected.
        T& view = bar.AddUncreatedComponent<T>();
        view.SetMode(mode);
        view.SetMinimum(minimum);
        view.SetFill(fill_);
        view.SetText(text_);
        container_->InjectComponent(view);
        GetEngine().CreateComponent(view);
        return view;
    }
    float Width() const { return fill_->Size().x; }

    Platform::RectTransform* fill_ = nullptr;
    Platform::Image* fillImage_ = nullptr;
    Platform::Text* text_ = nullptr;
};

TEST_F(ProgressViewTest, ThePercentageRoundsHalvesToTheEvenNeighbour) {
    ProgressView& view = MakeBar(ProgressView::Modes::Size);
    // Eighths are exact in binary, so these are true halves: 12.5 goes down to 12, 37.5 up to 38
    // and 62.5 down to 62, while 45.6 rounds plainly to 46.
    const std::pair<float, const char*> cases[] = {
        {0.125f, "12%"}, {0.456f, "46%"}, {0.375f, "38%"}, {0.625f, "62%"}, {0.0f, "0%"}, {1.0f, "100%"},
    };
    for (const auto& [progress, text] : cases) EXPECT_EQ(view.GetText(progress), text) << progress;
}

TEST_F(ProgressViewTest, SizeModeWidensTheFillBetweenTheFloorAndTheParentsWidth) {
    ProgressView& view = MakeBar(ProgressView::Modes::Size, 20.0f);
    EXPECT_FLOAT_EQ(view.FullWidth(), 400.0f);
    struct Case {
        float progress;
        bool ignoreMinimum;
        float width;
        const char* text;
    };
    // The floor of 20 holds up the width only, so progress 0 is 20 wide yet reads 0%, and ignoring
    // the floor gives 0. Progress is clamped to 0..1: 1.5 gives 400 and -1 gives the floor.
    for (const Case& c :
         {Case{0.0f, false, 20.0f, "0%"}, Case{0.0f, true, 0.0f, "0%"}, Case{0.5f, false, 200.0f, "50%"},
          Case{1.5f, false, 400.0f, "100%"}, Case{-1.0f, false, 20.0f, "0%"}}) {
        EXPECT_TRUE(view.UpdateProgress(c.progress, true, c.ignoreMinimum).IsResolved());
        EXPECT_FLOAT_EQ(Width(), c.width) << c.progress;
        EXPECT_EQ(text_->GetText(), c.text);
        EXPECT_FLOAT_EQ(fill_->Size().y, 40.0f);
    }
    // A fill scaled on x reaches the same visible width with a narrower rectangle.
    fill_->SetLocalScale({2.0f, 1.0f, 1.0f});
    // Half of 400 is 200 visible, and 200 / 2 gives a rectangle of 100.
    view.UpdateProgress(0.5f, true);
    EXPECT_FLOAT_EQ(Width(), 100.0f);
}

TEST_F(ProgressViewTest, AnAnimatedUpdateMovesBarAndTextTogetherAndAnInstantOneReplacesIt) {
    ProgressView& view = MakeBar(ProgressView::Modes::Size);
    view.UpdateProgress(0.0f, true);
    const Promise<void> moving = view.UpdateProgress(0.5f);
    Step(3, kDt);
    EXPECT_GT(Width(), 0.0f);
    EXPECT_LT(Width(), 200.0f);
    // OldProgress moves with the animation, so the text shows the value reached so far, not the
    // target.
    EXPECT_EQ(text_->GetText(), view.GetText(view.OldProgress()));
    EXPECT_NE(text_->GetText(), "50%");
    EXPECT_NEAR(3 * kDt + StepUntilSettled(moving), 0.3, 1e-4);
    EXPECT_FLOAT_EQ(Width(), 200.0f);
    EXPECT_EQ(text_->GetText(), "50%");

    const Promise<void> cut = view.UpdateProgress(1.0f);
    Step(2, kDt);
    EXPECT_TRUE(view.UpdateProgress(0.25f, true).IsResolved());
    // These frames outlast the cut animation; had it kept running, it would have pulled the width
    // away from 100.
    Step(10, kDt);
    EXPECT_TRUE(cut.IsPending()); // killed, never completes
    EXPECT_FLOAT_EQ(Width(), 100.0f);
    EXPECT_EQ(text_->GetText(), "25%");
}

TEST_F(ProgressViewTest, FillModeRunsUpToTheDesignedFillAmount) {
    ProgressView& view = MakeBar(ProgressView::Modes::Fill, 0.1f);
    EXPECT_FLOAT_EQ(view.FullWidth(), 0.8f);
    view.UpdateProgress(0.5f, true);
    // 0.5 * 0.8 = 0.4; below, progress 0 stops at the floor, which here is a fill amount of 0.1.
    EXPECT_FLOAT_EQ(fillImage_->FillAmount(), 0.4f);
    view.UpdateProgress(0.0f, true);
    EXPECT_FLOAT_EQ(fillImage_->FillAmount(), 0.1f);
    StepUntilSettled(view.UpdateProgress(1.0f));
    EXPECT_FLOAT_EQ(fillImage_->FillAmount(), 0.8f);
    EXPECT_FLOAT_EQ(Width(), 400.0f); // the rectangle is left alone
}

TEST_F(ProgressViewTest, AFillBarWithoutItsImageRejectsInstantAndAnimatedUpdatesAlike) {
    struct Case {
        const char* name;
        bool imageAtCreation;
        bool instantly;
    };
    const Case cases[] = {
        {"never had one, instant", false, true},
        {"never had one, animated", false, false},
        {"lost it, instant", true, true},
        {"lost it, animated", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgressView& view = MakeBar(ProgressView::Modes::Fill, 0.0f, c.imageAtCreation);
        // The image goes after the view was created, so the view has to notice the loss at update
        // time. fillImage_ is used only in the cases that made an image, as MakeBar leaves it
        // unchanged otherwise.
        if (c.imageAtCreation) GetEngine().DestroyImmediate(*fillImage_);
        text_->SetText("before");
        const Promise<void> update = view.UpdateProgress(0.5f, c.instantly);
        ASSERT_TRUE(update.IsRejected());
        EXPECT_EQ(Platform::Promises::ExceptionMessage(update.Error()), "ProgressView on 'Bar' has no fill image");
        EXPECT_EQ(text_->GetText(), "before") << "a failed update changes nothing";
        GetEngine().DestroyImmediate(view.Owner());
    }
}

TEST_F(ProgressViewTest, TheLevelBarLabelsTheCurrentAndTheNextLevel) {
    auto& view = MakeBar<LevelProgressView>(ProgressView::Modes::Size);
    auto& current = MakeRect("Current", CanvasObject(), {0, 0}, {50, 50}).Owner().AddComponent<Platform::Text>();
    auto& next = MakeRect("Next", CanvasObject(), {0, 0}, {50, 50}).Owner().AddComponent<Platform::Text>();
    view.SetCurrentLevelText(&current);
    // The current label works with no next label set.
    view.UpdateCurrentLevel(3);
    EXPECT_EQ(current.GetText(), "3");
    view.SetNextLevelText(&next);
    view.SetCurrentLevel(9);
    EXPECT_EQ(current.GetText(), "9");
    EXPECT_EQ(next.GetText(), "10");
}

} // namespace
