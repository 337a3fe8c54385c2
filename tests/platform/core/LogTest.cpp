#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Log.h"

namespace {

using Platform::LogLevel;

// The game switches its log off: what it recovers from must still reach people.
TEST(LogTest, SwitchedOffItDropsInformationButKeepsWarningsAndErrors) {
    Platform::Log log(false);
    auto sink = std::make_shared<Platform::CapturingLogSink>();
    log.AddSink(sink);
    log.SetEnabled(false);
    log.Info("loading level 3");
    log.Warning("the stored level index -1 is out of range");
    log.Error("the disk is full");
    ASSERT_EQ(sink->Entries().size(), 2u);
    EXPECT_EQ(sink->Entries()[0].level, LogLevel::Warning);
    EXPECT_EQ(sink->Entries()[1].level, LogLevel::Error);

    log.SetEnabled(true);
    log.Info("loading level 4");
    EXPECT_EQ(sink->Messages().back(), "loading level 4");
}

} // namespace
