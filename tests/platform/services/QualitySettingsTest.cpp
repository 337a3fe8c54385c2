/*
 * Checks a list of named quality levels with one current level, which can be chosen by index or by
 * name. The fixture subscribes before each test body and records every change notice as a pair of
 * level and expensive flag, so the tests can tell a silent update from an announced one. Refused
 * calls must leave both the level and that record as they were.
 */
#include <gmock/gmock.h>

#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/services/QualitySettings.h"

namespace {

using Platform::QualitySettings;
using testing::ElementsAre;

class QualitySettingsTest : public testing::Test {
protected:
    QualitySettingsTest() {
        settings.Changed().Subscribe([this](int level, bool expensive) { changes.emplace_back(level, expensive); });
    }
    QualitySettings settings;
    std::vector<std::pair<int, bool>> changes;
};

TEST_F(QualitySettingsTest, StartsWithTheNamedDefaultListAndSetsLevelsByIndexOrName) {
    EXPECT_EQ(settings.LevelNames(), QualitySettings::DefaultLevelNames());
    EXPECT_EQ(settings.CurrentLevel(), QualitySettings::kDefaultLevel);
    EXPECT_EQ(settings.CurrentLevelName(), "High");

    settings.SetLevel(1, false);
    EXPECT_EQ(settings.CurrentLevelName(), "Low");
    settings.SetLevel("Ultra");
    EXPECT_EQ(settings.CurrentLevel(), 5);
    // Choosing the level that is already current still sends a notice, hence the second (5, true).
    // The flag is true when the caller leaves it out.
    settings.SetLevel(5);
    EXPECT_THAT(changes, ElementsAre(std::pair(1, false), std::pair(5, true), std::pair(5, true)));
}

TEST_F(QualitySettingsTest, RefusesLevelsOutsideTheListAndChangesNothing) {
    EXPECT_THROW(settings.SetLevel(6), std::out_of_range);
    EXPECT_THROW(settings.SetLevel(-1), std::out_of_range);
    EXPECT_THROW(settings.SetLevel("Cinematic"), std::invalid_argument);
    EXPECT_EQ(settings.CurrentLevel(), QualitySettings::kDefaultLevel);
    EXPECT_TRUE(changes.empty());
    // Looking up an unknown name gives -1, while setting a level by that name throws.
    EXPECT_EQ(settings.IndexOf("Cinematic"), -1);
}

TEST_F(QualitySettingsTest, ANewListKeepsTheLevelClampedAndRefusesBadNames) {
    // An empty list, an empty name and a repeated name are all refused before anything is
    // replaced, so the six default levels remain.
    EXPECT_THROW(settings.SetLevelNames({}), std::invalid_argument);
    EXPECT_THROW(settings.SetLevelNames({"Fast", ""}), std::invalid_argument);
    EXPECT_THROW(settings.SetLevelNames({"Fast", "Fast"}), std::invalid_argument);
    EXPECT_EQ(settings.LevelCount(), 6);

    // The current index 3 still fits into four names, so only its name changes, from "High" to
    // "Max", and no notice is sent.
    settings.SetLevelNames({"Fast", "Balanced", "Fancy", "Max"});
    EXPECT_EQ(settings.CurrentLevelName(), "Max");
    EXPECT_TRUE(changes.empty());
    // With two names left, index 3 is clamped to the last one, 1. The level itself has now
    // changed, so listeners are told.
    settings.SetLevelNames({"Fast", "Fancy"});
    EXPECT_EQ(settings.CurrentLevelName(), "Fancy");
    EXPECT_THAT(changes, ElementsAre(std::pair(1, true)));
}

} // namespace
