/*
 * Checks that the debug helpers put the sender's class name in brackets before the message and
 * pass on level and context. Each test logs through the helpers and reads back the entries
 * collected by the fixture.
 */
#include "library/debug/DebugTools.h"

#include "EngineFixture.h"

namespace {

using Vornkit::Assembly::Miscellaneous::Debug::DebugTools;

class PlayerIdleState {
public:
    virtual ~PlayerIdleState() = default;
};
class PlayerThrowState {
public:
    // A virtual destructor makes the class polymorphic, without which a lookup through a base
    // reference would see only the declared type.
    virtual ~PlayerThrowState() = default;
};
class HumanPlayerThrowState : public PlayerThrowState {};

class DebugToolsTest : public TestSupport::EngineFixture {};

TEST_F(DebugToolsTest, PrefixesTheRunTimeClassNameAtEachLevel) {
    HumanPlayerThrowState human;
    // The declared type is the base class, so the expected HumanPlayerThrowState prefix can only
    // come from the object's run-time type.
    const PlayerThrowState& declared = human;

    DebugTools::Log(PlayerIdleState{}, "Start");
    DebugTools::LogWarning(declared, "careful");
    DebugTools::LogError(declared, "broken", &CreateObject("Player"));

    const auto& entries = LogEntries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].message, "[PlayerIdleState] Start");
    EXPECT_EQ(entries[0].level, Platform::LogLevel::Info);
    EXPECT_EQ(entries[1].message, "[HumanPlayerThrowState] careful");
    EXPECT_EQ(entries[1].level, Platform::LogLevel::Warning);
    EXPECT_EQ(entries[2].level, Platform::LogLevel::Error);
    EXPECT_EQ(entries[2].context, "Player");
}

TEST_F(DebugToolsTest, WritesNothingWhileTheEngineLogIsOff) {
    GetEngine().GetLog().SetEnabled(false);
    DebugTools::Log(PlayerIdleState{}, "Start");
    EXPECT_TRUE(LogEntries().empty());
}

} // namespace
