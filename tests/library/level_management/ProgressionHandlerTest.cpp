/*
 * Follows level progress and design events from a running game into the analytics sink. The
 * installed handler is tested end to end: starting a level produces an event, further events are
 * sent by hand, and both the sink's memory and its file are read back. A second handler that
 * reports nothing is given the same calls and must leave the sink empty. The cleaning of level
 * names is a static function and is checked without an engine.
 */
#include <gmock/gmock.h>

#include <fstream>
#include <memory>
#include <vector>

#include "LevelManagementFixture.h"
#include "ParsedJson.h"
#include "TextFiles.h"
#include "library/level_management/PelloryProgressionHandler.h"
#include "library/level_management/SaffraProgressionHandler.h"
#include "platform/core/Application.h"
#include "platform/services/AnalyticsSink.h"

namespace LevelManagementTests {
namespace {

using testing::ElementsAre;
using Vornkit::NonAssembly::LevelManagement::Controller::AbstractProgressionHandler;
using Vornkit::NonAssembly::LevelManagement::Controller::PelloryProgressionHandler;
using Vornkit::NonAssembly::LevelManagement::Controller::SaffraProgressionHandler;

TEST(ProgressionHandlerNamesTest, SafeNamesReplaceEveryRunOfOtherCharactersByOneUnderscore) {
    struct Case {
        const char* name;
        const char* safe;
    };
    // In "Level 05 (hard)!" the space and bracket form one run, as do the closing bracket and
    // exclamation mark, giving "Level_05_hard_". Bytes outside ASCII count as other characters
    // too, so the space and both bytes of the accented letter shrink to one underscore.
    for (const Case c :
         {Case{"Level 05 (hard)!", "Level_05_hard_"}, Case{"", ""}, Case{"i_007_Level 5", "i_007_Level_5"},
          Case{"--a--b--", "_a_b_"}, Case{"Niveau \xC3\xA9t\xC3\xA9", "Niveau_t_"}}) {
        EXPECT_EQ(AbstractProgressionHandler::GetSafeLevelName(c.name), c.safe) << c.name;
    }
}

class ProgressionHandlerTest : public LevelManagementFixture {};

// The installer binds the light-SDK handler, made on first use under "Integration Controllers";
// it reaches the controller that injected it, and writes one JSON line per event.
TEST_F(ProgressionHandlerTest, TheInstalledHandlerReportsToTheAnalyticsFile) {
    WriteDataFile("Scenes/Levels/Level 5.json", LevelScene());
    auto& controller = OpenGame({{"Level 5"}});
    controller.SetLevelProgression(7);
    auto load = controller.LoadCurrentLevel();
    ASSERT_TRUE(Settles(load));
    // Raises the first event before the test itself asks for the handler, so the report must have
    // come through the game's own wiring.
    ValueOf(load)->StartLevel();

    auto handler = GameContainer().ResolveRef<AbstractProgressionHandler>();
    ASSERT_TRUE(handler.As<PelloryProgressionHandler>());
    ASSERT_NE(handler->Owner().Parent(), nullptr);
    EXPECT_EQ(handler->Owner().Parent()->Name(), "Integration Controllers");

    handler->OnDesignEvent("tutorial");
    TestSupport::WithJsonMembers(R"({"item": "hat", "price": 3})",
                                 [&](const auto& members) { handler->OnDesignEvent("shop", members); });

    auto& sink = Platform::AnalyticsSink::Of(GetEngine());
    ASSERT_EQ(sink.Events().size(), 3u);
    // The level part joins the progression, padded to three digits, with the cleaned name: 7 and
    // "Level 5" become "i_007_Level_5".
    EXPECT_THAT(sink.Events()[0].levels, ElementsAre(Platform::Application::Version(), "i_007_Level_5"));
    EXPECT_EQ(sink.Events()[1].name, "tutorial");
    // An event sent without members still carries a properties object, just an empty one.
    EXPECT_EQ(TestSupport::JsonSizeAt(*sink.Events()[1].properties, ""), 0u);
    EXPECT_TRUE(TestSupport::SameJson(*sink.Events()[2].properties, R"({"item": "hat", "price": 3})"));

    // The file is read while the sink is still alive, so each event must have reached the disk by
    // the time its call returned.
    std::ifstream file(sink.FilePath());
    std::vector<std::shared_ptr<const nlohmann::json>> lines;
    for (std::string line; std::getline(file, line);) lines.push_back(TestSupport::ParsedJson(line));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(TestSupport::SameJsonAt(*lines[0], "/status", R"("start")"));
    EXPECT_TRUE(TestSupport::SameJsonAt(*lines[0], "/levels/1", R"("i_007_Level_5")"));
    EXPECT_TRUE(TestSupport::SameJsonAt(*lines[2], "/properties/item", R"("hat")"));
}

TEST_F(ProgressionHandlerTest, TheSilentHandlerReportsNothing) {
    auto& controller = OpenGame(Entries(1));
    // Created directly, since the installer binds the other handler.
    auto& handler = GameContainer().InstantiateComponentOnNewObject<SaffraProgressionHandler>();
    // The level is loaded but not started, so the installed handler adds no start event to the
    // shared sink.
    auto load = controller.LoadCurrentLevel();
    ASSERT_TRUE(Settles(load));
    handler.OnLevelProgression(*ValueOf(load), Platform::ProgressionStatus::Start);
    handler.OnDesignEvent("tutorial");
    TestSupport::WithJsonMembers(R"({"item": "hat"})",
                                 [&](const auto& members) { handler.OnDesignEvent("shop", members); });
    EXPECT_TRUE(Platform::AnalyticsSink::Of(GetEngine()).Events().empty());
}

} // namespace
} // namespace LevelManagementTests
