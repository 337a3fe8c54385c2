/*
 * Checks that a component applies its quality level when it is created, provided that overriding
 * is switched on and the level exists. Three components are created one after another against the
 * same engine settings, so the later checks build on the level and log entries left by the earlier
 * ones.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "library/tools/SetQualitySettings.h"
#include "platform/core/SceneObject.h"
#include "platform/services/QualitySettings.h"

namespace {

using testing::ElementsAre;
using Vornkit::Assembly::Tools::SetQualitySettings;

class QualityTest : public TestSupport::EngineFixture {
protected:
    QualityTest() : EngineFixture(DataFolder::Temporary) {}
};

TEST_F(QualityTest, SetQualitySettingsForcesItsLevelOnlyWhenAskedAndOnlyWithinTheList) {
    auto& quality = Platform::QualitySettings::Of(GetEngine());
    std::vector<bool> expensive;
    quality.Changed().Subscribe([&](int, bool applyExpensive) { expensive.push_back(applyExpensive); });

    // Added uncreated so that its settings can be filled in first; creation is the moment they are
    // acted on.
    auto& off = CreateObject("Quality").AddUncreatedComponent<SetQualitySettings>();
    off.SetQualityLevel(1);
    GetEngine().CreateComponent(off);
    EXPECT_EQ(quality.CurrentLevel(), Platform::QualitySettings::kDefaultLevel);

    auto& on = CreateObject("Quality").AddUncreatedComponent<SetQualitySettings>();
    on.SetOverrideQualityLevel(true);
    on.SetQualityLevel(1);
    GetEngine().CreateComponent(on);
    EXPECT_EQ(quality.CurrentLevelName(), "Low");
    EXPECT_THAT(expensive, ElementsAre(true));

    auto& outside = CreateObject("Quality").AddUncreatedComponent<SetQualitySettings>();
    outside.SetOverrideQualityLevel(true);
    outside.SetQualityLevel(9);
    GetEngine().CreateComponent(outside);
    // Level 9 lies outside the six choices, so the level set by the previous component stays. The
    // rejection is logged as an error, and the component without override logged nothing, which
    // makes two entries in total.
    EXPECT_EQ(quality.CurrentLevel(), 1);
    ASSERT_EQ(LogEntries().size(), 2u);
    EXPECT_EQ(LogEntries()[0].message, "Setting quality level to: 1 (Low)");
    EXPECT_EQ(LogEntries()[1].level, Platform::LogLevel::Error);

    const auto choices = SetQualitySettings::QualityLevelChoices(GetEngine());
    ASSERT_EQ(choices.size(), 6u);
    EXPECT_EQ(choices[2], std::make_pair(std::string("Medium"), 2));
}

} // namespace
