/*
 * Checks the text, colour and animation of the player's earn view for an amount and for a next
 * step, starting from a hidden view each time.
 */
#include <gtest/gtest.h>

#include "../players/PlayerWorld.h"
#include "_Game/Scripts/Views/EarnView.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Animator.h"
#include "platform/ui/Text.h"

namespace PlayerTests {
namespace {

class EarnViewTest : public PlayerWorld {
protected:
    EarnViewTest() { LoadLevel({}); }
    Tossmark::EarnView& View() { return Human().GetEarnView(); }
    std::string AnimatorState() {
        return std::string(View().Owner().GetComponent<Platform::Animator>()->GetCurrentStateInfo(0).name);
    }
};

TEST_F(EarnViewTest, ShowsTheAmountOrTheNextStepInTheirColoursAndPlays) {
    EXPECT_EQ(AnimatorState(), "Hidden");
    View().Show(250);
    EXPECT_EQ(View().GetText().GetText(), "+250");
    EXPECT_EQ(View().GetText().GetColor(), Settings().playerEarnMoneyColor);
    // The animator changes state on a frame update, not inside Show.
    Step(1, kDt);
    EXPECT_EQ(AnimatorState(), "Play");

    // Waiting for "Hidden" again matters: otherwise the later "Play" could be left over from the
    // first Show.
    StepSeconds(1.0f, kDt);
    EXPECT_EQ(AnimatorState(), "Hidden");
    View().ShowNextStep();
    EXPECT_EQ(View().GetText().GetText(), "Next Step");
    EXPECT_EQ(View().GetText().GetColor(), Settings().playerEarnNextStepColor);
    Step(1, kDt);
    EXPECT_EQ(AnimatorState(), "Play");
}

} // namespace
} // namespace PlayerTests
