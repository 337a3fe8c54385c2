/*
 * Drives the human player's CharacterView inside a loaded level and watches the money label, the
 * throw event, the animator states, the sparkle and the turn to the camera. The constructor loads
 * the level and keeps the view, then each test calls it and steps the frames, because tweens and
 * animator changes advance with game time.
 */
#include <gtest/gtest.h>

#include "../players/PlayerWorld.h"
#include "_Game/Scripts/Views/CharacterView.h"
#include "library/views/ParticleSystemView.h"
#include "platform/core/Transform.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Text.h"

namespace PlayerTests {
namespace {

class CharacterViewTest : public PlayerWorld {
protected:
    CharacterViewTest() {
        LoadLevel({});
        view_ = &Human().GetCharacterView();
    }
    float LabelScale() const { return view_->PlayerMoney().GetTransform().LocalScale().x; }

    // Points into the level loaded by the constructor, which owns the view; the fixture never
    // deletes it.
    Tossmark::CharacterView* view_ = nullptr;
};

TEST_F(CharacterViewTest, MoneyPopsInAndASecondUpdateCompletesTheFirstSoTheLabelReturnsToFullSize) {
    EXPECT_EQ(view_->PlayerMoney().GetText(), "$0") << "set without animation on the first frame";
    EXPECT_FLOAT_EQ(LabelScale(), 1.0f);

    view_->SetMoney(1500, false);
    EXPECT_EQ(view_->PlayerMoney().GetText(), "$1.500");
    EXPECT_FLOAT_EQ(LabelScale(), 0.0f) << "the pop-in starts from nothing";
    StepSeconds(0.05f, kDt); // a fifth of the way: OutBack is at about 0.7
    EXPECT_GT(LabelScale(), 0.0f);
    EXPECT_LT(LabelScale(), 1.0f);

    // The first pop-in is still running here, with about four fifths left. The new update has to
    // finish it first, or the label could be left at an in-between size.
    view_->SetMoney(2000000, false);
    EXPECT_EQ(view_->PlayerMoney().GetText(), "$2.000.000");
    // The extra 0.05 s carries the tween past its end despite frame rounding.
    StepSeconds(Settings().playerUpdateMoneyDuration + 0.05f, kDt);
    EXPECT_FLOAT_EQ(LabelScale(), 1.0f);

    view_->SetMoney(3000, true);
    EXPECT_EQ(view_->PlayerMoney().GetText(), "$3.000");
    EXPECT_FLOAT_EQ(LabelScale(), 1.0f) << "no animation";
}

TEST_F(CharacterViewTest, TheThrowClipsReleaseEventReachesTheListenersOnceAndNobodyIsFine) {
    EXPECT_NO_THROW(view_->OnThrowEvent());
    int releases = 0;
    const Platform::EventToken token = view_->Throw().Subscribe([&] { ++releases; });
    view_->PlayThrowAnimation();
    // 0.15 s is before the release at 0.2 s; the next 0.5 s brings the total to 0.65 s, well past
    // it, yet the count must stop at 1.
    StepSeconds(0.15f, kDt);
    EXPECT_EQ(releases, 0) << "the release comes 0.2 s into the clip";
    StepSeconds(0.5f, kDt);
    EXPECT_EQ(releases, 1);
    view_->Throw().Unsubscribe(token);
    view_->OnAnimationEvent("SomethingElse");
    EXPECT_EQ(releases, 1);
}

TEST_F(CharacterViewTest, AnimationsSetTheAnimatorsParametersAndTheSparklePlays) {
    view_->SetWalkBackwards(true);
    // Parameters set by the view reach the animator's state only when frames update it.
    Step(2, kDt);
    EXPECT_EQ(AnimatorStateOf(Human()), "Walk");
    view_->SetWalkBackwards(false);
    view_->PlayLoseAnimation();
    Step(2, kDt);
    EXPECT_EQ(AnimatorStateOf(Human()), "Lose");

    auto* shine = Human().Owner().GetComponentInChildren<Platform::ParticleSystem>();
    ASSERT_NE(shine, nullptr);
    EXPECT_FALSE(shine->IsPlaying());
    view_->PlayShineAnimation();
    EXPECT_TRUE(shine->IsPlaying());
}

TEST_F(CharacterViewTest, RotatingToTheCameraTurnsTheFigureToLookBackAndThenResolves) {
    view_->GetTransform().SetRotation(Platform::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    Platform::Promise<void> turned = view_->RotateToCamera();
    StepSeconds(Settings().finishRotateCharacterToCameraDuration * 0.5f, kDt);
    EXPECT_TRUE(turned.IsPending());
    // The two halves add up to the whole duration, and the margin makes sure the promise has
    // settled before the final direction is read.
    StepSeconds(Settings().finishRotateCharacterToCameraDuration * 0.5f + 0.05f, kDt);
    EXPECT_FALSE(turned.IsPending());
    const Platform::Vector3 forward = view_->GetTransform().Forward();
    EXPECT_NEAR(forward.x, 0.0f, 1e-4f);
    EXPECT_NEAR(forward.z, -1.0f, 1e-4f);
}

} // namespace
} // namespace PlayerTests
