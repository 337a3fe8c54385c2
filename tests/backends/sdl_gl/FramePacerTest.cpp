#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/backends/sdl_gl/FramePacer.h"

namespace {

using Platform::FramePacer;

TEST(FramePacerTest, HoldsTheLoopToTheTargetRateAndReportsEachFrame) {
    FramePacer pacer;
    pacer.Pace(0);
    const auto start = FramePacer::Clock::now();
    float reported = 0.0f;
    for (int i = 0; i < 5; ++i) reported += pacer.Pace(100);
    const float elapsed = std::chrono::duration<float>(FramePacer::Clock::now() - start).count();
    // Sleeping never ends early: five frames at 100 fps take at least 50 ms, and the frames
    // reported add up to the time that passed.
    EXPECT_GE(elapsed, 0.049f);
    EXPECT_NEAR(reported, elapsed, 0.002f);
}

TEST(FramePacerTest, AStallIsReportedAsOneShortFrame) {
    FramePacer pacer;
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FLOAT_EQ(pacer.Pace(0), FramePacer::kMaxFrameSeconds);
}

} // namespace
