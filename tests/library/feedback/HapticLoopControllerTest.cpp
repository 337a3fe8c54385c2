/*
 * These tests check a component that sends haptic pulses at an interval through the feedback
 * controller. Each test makes a loop, steps frames of known length and compares the pulses
 * recorded by the shared backend. The loop adds up frame time, pulses once the interval is reached
 * and then starts again from zero.
 */
#include <gtest/gtest.h>

#include <vector>

#include "FeedbackFixture.h"
#include "library/feedback/HapticLoopController.h"

namespace {

using Platform::HapticType;
using Vornkit::Assembly::Feedback::HapticLoopController;

class HapticLoopControllerTest : public FeedbackTest::FeedbackFixture {
protected:
    // The first call makes sure the feedback controller is bound before the container builds the
    // loop that sends its pulses through it.
    HapticLoopController& MakeLoop(float interval) {
        Feedback();
        HapticLoopController& loop = container_->InstantiateComponentOnNewObject<HapticLoopController>();
        loop.Model()->SetInterval(interval);
        loop.SetLoopEnabled(true);
        return loop;
    }
    // Steps frames of 0.25 s; returns the indexes (from 1) of the frames that pulsed.
    std::vector<int> PulsingFrames(int frames) {
        std::vector<int> pulsing;
        for (int i = 1; i <= frames; ++i) {
            const std::size_t before = pulses_.Pulses().size();
            Step(1, 0.25f);
            if (pulses_.Pulses().size() > before) pulsing.push_back(i);
        }
        return pulsing;
    }
};

TEST_F(HapticLoopControllerTest, TheIntervalIsRoundedUpToWholeFrames) {
    struct Case {
        float interval;
        std::vector<int> frames;
    };
    // At 0.3 s the count is 0.25 after one frame and 0.5 after two, so the second frame pulses.
    // Carrying the extra 0.2 over would make frame 3 pulse as well, at 0.45.
    const Case cases[] = {
        {0.5f, {2, 4, 6}}, // exactly two frames
        {0.3f, {2, 4, 6}}, // the overshoot is dropped: every 0.5 s, not every 0.3 s
        {0.0f, {1, 2, 3, 4, 5, 6}},
        {1.0f, {4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.interval);
        HapticLoopController& loop = MakeLoop(c.interval);
        Step(1, 0.0f); // past its first frame
        EXPECT_EQ(PulsingFrames(6), c.frames);
        // The backend is shared by all cases, so a loop left alive would add its pulses to the
        // next one.
        GetEngine().DestroyImmediate(loop.Owner());
    }
}

TEST_F(HapticLoopControllerTest, PulsesCarryTheModelsTypeAndIdThroughTheFeedbackController) {
    HapticLoopController& loop = MakeLoop(0.0f);
    loop.Model()->SetHapticType(HapticType::Selection);
    loop.SetId(7);
    Step(2);
    EXPECT_EQ(pulses_.Types(), (std::vector<HapticType>{HapticType::Selection, HapticType::Selection}));

    // This is the same controller that the loop uses, so the switch silences the loop and the
    // count stays at 2.
    Feedback().SetHapticEnabled(false);
    Step(2);
    EXPECT_EQ(pulses_.Pulses().size(), 2u);
}

TEST_F(HapticLoopControllerTest, ADisabledLoopKeepsItsCountedTime) {
    HapticLoopController& loop = MakeLoop(0.5f);
    Step(1, 0.0f);
    EXPECT_EQ(PulsingFrames(2), std::vector<int>{2});
    // This frame leaves 0.25 s counted. The three disabled frames add nothing, and the first
    // enabled one reaches 0.25 + 0.25 = 0.5 and pulses. A count reset by the switch would need two
    // frames.
    EXPECT_EQ(PulsingFrames(1), std::vector<int>{}); // one frame after the pulse
    loop.SetLoopEnabled(false);
    EXPECT_EQ(PulsingFrames(3), std::vector<int>{});
    EXPECT_FLOAT_EQ(loop.CountedTime(), 0.25f);
    loop.SetLoopEnabled(true);
    EXPECT_EQ(PulsingFrames(1), std::vector<int>{1});
}

TEST_F(HapticLoopControllerTest, RealTimeLoopsIgnoreTheTimeScale) {
    HapticLoopController& scaled = MakeLoop(0.5f);
    HapticLoopController& real = MakeLoop(0.5f);
    real.Model()->SetScaledTime(false);
    Step(1, 0.0f);
    GetEngine().GetTime().SetTimeScale(0.0f);
    // Four frames of 0.25 s make 1 s of real time, which is two intervals of 0.5 s. Both pulses
    // come from the real-time loop, as the scaled one counted nothing.
    Step(4, 0.25f);
    EXPECT_EQ(pulses_.Pulses().size(), 2u);
    EXPECT_FLOAT_EQ(scaled.CountedTime(), 0.0f);
}

} // namespace
