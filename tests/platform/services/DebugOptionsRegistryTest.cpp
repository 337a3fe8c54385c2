/*
 * Registers integer, decimal and action options under a name and a category, then reads, writes
 * and runs them by name. The registry holds no values itself: its callbacks reach into the
 * fixture's fields, so a write through the registry shows in the field and a read returns what the
 * getter yields at that moment.
 */
#include <gmock/gmock.h>

#include "EngineFixture.h"
#include "platform/services/DebugOptionsRegistry.h"

namespace {

using Platform::DebugOptionsRegistry;
using testing::ElementsAre;

class DebugOptionsRegistryTest : public TestSupport::EngineFixture {
protected:
    DebugOptionsRegistry& registry() { return DebugOptionsRegistry::Of(GetEngine()); }
    int level = 3;
    double speed = 1.5;
    int runs = 0;
};

TEST_F(DebugOptionsRegistryTest, ReadsWritesAndRunsOptionsByNameGroupedByCategory) {
    registry().AddInteger(
        "LevelIndex", "Levels", [&] { return level; }, [&](int v) { level = v; });
    registry().AddAction("ClearAllData", "Data", [&] { ++runs; });
    registry().AddDecimal(
        "PlayerThrowSpeed", "", [&] { return speed; }, [&](double v) { speed = v; });
    registry().AddAction("FinishLevelSuccess", "Levels", [&] { runs += 10; });

    EXPECT_EQ(&registry(), &DebugOptionsRegistry::Of(GetEngine()));
    // Categories come in the order they were first registered, and the second "Levels" option adds
    // no duplicate. The empty category is listed like the others.
    EXPECT_THAT(registry().Categories(), ElementsAre("Levels", "Data", ""));
    registry().SetInteger("LevelIndex", 7);
    EXPECT_EQ(level, 7);
    EXPECT_EQ(registry().GetInteger("LevelIndex"), 7);
    registry().SetDecimal("PlayerThrowSpeed", 2.25);
    EXPECT_DOUBLE_EQ(speed, 2.25);
    registry().Run("ClearAllData");
    registry().Run("FinishLevelSuccess");
    // One from ClearAllData plus ten from FinishLevelSuccess shows that each action ran exactly
    // once.
    EXPECT_EQ(runs, 11);
}

TEST_F(DebugOptionsRegistryTest, RefusesMissingOptionsWrongKindsAndReadOnlyWrites) {
    // Leaving out the setter is what makes an option read-only.
    registry().AddInteger("Count", "", [] { return 1; });
    EXPECT_THROW(registry().GetInteger("Missing"), std::invalid_argument);
    EXPECT_THROW(registry().Run("Count"), std::invalid_argument);
    // The option exists and has the right kind, so this is a logic_error. The invalid_argument
    // thrown above derives from it, so catching logic_error covers both.
    EXPECT_THROW(registry().SetInteger("Count", 2), std::logic_error);
    EXPECT_TRUE(registry().Find("Count")->IsReadOnly());
}

TEST_F(DebugOptionsRegistryTest, ReRegisteringReplacesAndNotificationsReachListeners) {
    registry().AddInteger("LevelIndex", "Levels", [] { return 1; });
    registry().AddInteger("LevelIndex", "Levels", [] { return 2; });
    EXPECT_EQ(registry().Options().size(), 1u);
    // The later getter wins, and the name still takes up one entry.
    EXPECT_EQ(registry().GetInteger("LevelIndex"), 2);

    std::vector<std::string> changed;
    registry().Changed().Subscribe([&](const std::string& name) { changed.push_back(name); });
    registry().NotifyChanged("LevelIndex");
    EXPECT_THAT(changed, ElementsAre("LevelIndex"));
}

TEST_F(DebugOptionsRegistryTest, AnActionMayReplaceItselfWhileRunning) {
    // The outer callback still uses its captured state after replacing its own entry, so the
    // registry has to keep the running function alive until it returns. The first run adds 1 and
    // the second runs the replacement, adding 100.
    registry().AddAction("Restart", "", [&] {
        registry().AddAction("Restart", "", [&] { runs += 100; });
        ++runs;
    });
    registry().Run("Restart");
    registry().Run("Restart");
    EXPECT_EQ(runs, 101);
}

} // namespace
