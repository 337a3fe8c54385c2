/*
 * Drives fades on an image frame by frame and checks its alpha and whether its object stays
 * active. The fixture gives the image alpha 0.6 before adding the view, and a fade in has to end
 * on that value. Step moves time on, so alpha can be read at a chosen moment within a fade.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "UiFixture.h"
#include "library/views/FadeView.h"
#include "platform/tween/TweenEngine.h"

namespace {

using Vornkit::Assembly::Miscellaneous::View::FadeView;

class FadeViewTest : public TestSupport::UiFixture {
protected:
    FadeViewTest() {
        image_ = &MakeImage("Overlay", CanvasObject(), {0, 0}, {100, 100});
        image_->SetColor(Platform::Color(0, 0, 0, 0.6f));
        view_ = &image_->Owner().AddComponent<FadeView>();
    }
    float Alpha() const { return image_->GetColor().a; }

    Platform::Image* image_ = nullptr;
    FadeView* view_ = nullptr;
};

TEST_F(FadeViewTest, FadesFromZeroToTheDesignedAlphaAndOutToInactive) {
    view_->Fade(true, 0.5f);
    EXPECT_FLOAT_EQ(Alpha(), 0.0f) << "the start value is set at once";
    // Fifteen frames make 0.3 s of the 0.5 s fade, so alpha lies strictly between its ends; eleven
    // more reach 0.52 s, past the end.
    Step(15, 0.02f);
    EXPECT_GT(Alpha(), 0.0f);
    EXPECT_LT(Alpha(), 0.6f);
    Step(11, 0.02f);
    EXPECT_FLOAT_EQ(Alpha(), 0.6f);
    EXPECT_TRUE(image_->Owner().ActiveSelf());

    // The same value again is ignored.
    view_->Fade(true, 0.5f);
    EXPECT_FALSE(Platform::TweenEngine::Of(GetEngine()).IsTweening(image_));

    view_->Fade(false, 0.5f);
    EXPECT_FLOAT_EQ(Alpha(), 0.6f);
    Step(26, 0.02f);
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    EXPECT_FALSE(image_->Owner().ActiveSelf());

    // Fading in again wakes the object; the designed alpha is still the target.
    view_->Fade(true, 0.2f);
    EXPECT_TRUE(image_->Owner().ActiveSelf());
    Step(11, 0.02f);
    EXPECT_FLOAT_EQ(Alpha(), 0.6f);
}

TEST_F(FadeViewTest, FadingInDuringAFadeOutKeepsTheObjectActive) {
    view_->Fade(true, 0.0f);
    Step();
    view_->Fade(false, 0.5f);
    Step(10, 0.02f);
    view_->Fade(true, 0.5f);
    // These 0.8 s outlast both the new fade and the 0.3 s left of the old one, so a leftover
    // deactivation would show.
    Step(40, 0.02f);
    EXPECT_TRUE(image_->Owner().ActiveSelf());
    EXPECT_FLOAT_EQ(Alpha(), 0.6f);
}

TEST_F(FadeViewTest, AnObjectWithoutAnImageIsRefused) {
    FadeView& bare = CreateObject("Bare").AddComponent<FadeView>();
    EXPECT_THROW(bare.Fade(true, 0.5f), std::logic_error);
}

} // namespace
