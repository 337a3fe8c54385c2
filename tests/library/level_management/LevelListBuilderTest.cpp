/*
 * Runs the level list builder on a settings file and a data folder made in a temporary directory,
 * then reads the written JSON back. The builder searches the configured folders for scenes, merges
 * what it finds with the entries already listed and rewrites the file. The tests cover the order
 * of the result, the fields that survive the merge, generated levels that have no scene file, and
 * refused input, which must leave the file untouched. The last test does the same through the
 * command line tool and checks its exit codes.
 */
#include <gmock/gmock.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "TempFolder.h"
#include "level_list_builder/LevelListBuilder.h"
#include "platform/core/DataFileError.h"

namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;
using Tools::LevelListBuilder;

class LevelListBuilderTest : public ::testing::Test {
protected:
    LevelListBuilderTest() {
        // Level10 and Level2 tell natural order from plain text order, and Bonus/Level3 shows that
        // subfolders are searched.
        for (const char* name : {"Level10", "Level2", "Level1", "Bonus/Level3"})
            Write("data/Levels/" + std::string(name) + ".json", "{}");
        Write("data/Levels/notes.txt", "not a scene");
        // Has the same file name as a scene in Levels, so the two can be told apart by their paths
        // alone.
        Write("data/Extra/Level1.json", "{}");
    }

    void Write(const std::string& relative, const std::string& text) const {
        const fs::path path = temp_.Path() / relative;
        fs::create_directories(path.parent_path());
        // The temporary stream is closed at the end of the statement, so the text is on disk
        // before the builder runs. An existing file is replaced.
        std::ofstream(path, std::ios::binary) << text;
    }
    std::string Read(const fs::path& path) const {
        // Binary mode keeps the bytes as they are, so a comparison shows any change to the file.
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    fs::path Settings() const { return temp_.Path() / "LevelManagementSettings.json"; }
    fs::path Data() const { return temp_.Path() / "data"; }
    static std::vector<std::string> Paths(const nlohmann::json& settings) {
        std::vector<std::string> paths;
        // Each entry must have a scenePath: reading a missing key of a const JSON object is not
        // allowed. Lists with generated levels are therefore checked entry by entry.
        for (const auto& entry : settings["orderedLevels"]) paths.push_back(entry["scenePath"]);
        return paths;
    }

    TestSupport::TempFolder temp_;
};

TEST_F(LevelListBuilderTest, FoundScenesAreListedInNaturalOrderKeepingTheFlagsOfListedOnes) {
    Write("LevelManagementSettings.json", R"({"levelSceneFolderPath": ["Levels", "Extra"], "repeatRandomized": true,
        "generatedLevelScenePath": "Scenes/Generated.json",
        "orderedLevels": [
          {"sceneName": "Level2", "scenePath": "Levels/Level2.json", "enabledOnSecondPlaythrough": false,
           "repeatInfinitely": true, "isConstructed": true, "levelIndex": 0},
          {"sceneName": "Gone", "scenePath": "Levels/Gone.json", "isConstructed": true, "levelIndex": 1}]})");
    const auto result = LevelListBuilder::Build(Settings(), Data());
    // Level2 is the one listed entry that still has a file. Gone has none and is dropped.
    EXPECT_EQ(result.kept, 1);

    const auto settings = nlohmann::json::parse(Read(Settings()));
    // The folders keep the order of the settings, Levels before Extra, and the sorting works
    // within each. Numbers compare by value, so Level2 comes before Level10.
    EXPECT_THAT(Paths(settings), ElementsAre("Levels/Bonus/Level3.json", "Levels/Level1.json", "Levels/Level2.json",
                                             "Levels/Level10.json", "Extra/Level1.json"));
    EXPECT_EQ(settings["sceneLevels"].size(), 5u);
    const auto& level2 = settings["orderedLevels"][2];
    EXPECT_EQ(level2["sceneName"], "Level2");
    EXPECT_EQ(level2["enabledOnSecondPlaythrough"], false);
    EXPECT_EQ(level2["repeatInfinitely"], true);
    // Entries are numbered anew by their place: Level2 was written with index 0 and is now third.
    EXPECT_EQ(level2["levelIndex"], 2);
    EXPECT_EQ(settings["orderedLevels"][4]["levelIndex"], 4);
    EXPECT_EQ(settings["orderedLevels"][4]["enabledOnSecondPlaythrough"], true) << "a new entry";
    EXPECT_EQ(settings["repeatRandomized"], true) << "other fields are kept";
    EXPECT_EQ(settings["generatedLevelScenePath"], "Scenes/Generated.json");
}

TEST_F(LevelListBuilderTest, GeneratedLevelsAreKeptAsWrittenAtTheirPlaces) {
    Write("LevelManagementSettings.json", R"({"levelSceneFolderPath": ["Extra"],
        "generatedLevelScenePath": "Scenes/Generated.json",
        "generatedLevels": [{"type": "MazeLevel", "name": "Maze", "width": 7}],
        "orderedLevels": [
          {"generatedLevel": "Maze", "sceneName": "Generated", "isConstructed": true, "repeatInfinitely": true},
          {"sceneName": "Gone", "scenePath": "Levels/Gone.json", "isConstructed": true},
          {"generatedLevel": "Maze", "sceneName": "Generated", "isConstructed": true}]})");
    LevelListBuilder::Build(Settings(), Data());
    const auto settings = nlohmann::json::parse(Read(Settings()));
    const auto& ordered = settings["orderedLevels"];
    // Gone is dropped and the scene found in Extra comes in between the two generated entries.
    // Both of those name the same level and both stay, so equal names are not merged.
    ASSERT_EQ(ordered.size(), 3u);
    EXPECT_EQ(ordered[0]["generatedLevel"], "Maze");
    EXPECT_EQ(ordered[0]["repeatInfinitely"], true);
    EXPECT_EQ(ordered[1]["scenePath"], "Extra/Level1.json");
    EXPECT_EQ(ordered[2]["generatedLevel"], "Maze");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(ordered[static_cast<std::size_t>(i)]["levelIndex"], i);
    // The definition of the generated level passes through with its own fields, such as width.
    EXPECT_EQ(settings["generatedLevels"][0]["width"], 7);
    EXPECT_THAT(settings["sceneLevels"], ElementsAre("Extra/Level1.json"));
}

TEST_F(LevelListBuilderTest, WithoutNaturalOrderingListedEntriesKeepTheirPlaceAndNewOnesFollow) {
    Write("LevelManagementSettings.json", R"({"levelSceneFolderPath": ["Levels"], "useAlphanumericOrdering": false,
        "orderedLevels": [{"scenePath": "Levels/Level10.json"}, {"scenePath": "Levels/Level2.json"}]})");
    LevelListBuilder::Build(Settings(), Data());
    // Level10 stays ahead of Level2 because it was listed so. The two scenes not listed before are
    // added after them, in sorted order.
    EXPECT_THAT(
        Paths(nlohmann::json::parse(Read(Settings()))),
        ElementsAre("Levels/Level10.json", "Levels/Level2.json", "Levels/Bonus/Level3.json", "Levels/Level1.json"));
}

TEST_F(LevelListBuilderTest, BadSettingsOrFoldersAreRefusedAndTheFileIsLeftAsItWas) {
    struct Case {
        std::string settings;
        std::string message;
    };
    // Covers paths that leave the data folder, a missing folder, wrong JSON types, an unknown key
    // and JSON that is cut off. Each message must name the path, field or file concerned, so that
    // a user can find the mistake.
    const std::vector<Case> cases = {
        {R"({"levelSceneFolderPath": ["../outside"]})", "data path '../outside'"},
        {R"({"levelSceneFolderPath": ["/etc"]})", "data path '/etc'"},
        {R"({"levelSceneFolderPath": ["Missing"]})", "'Missing' is not a folder"},
        {R"({"levelSceneFolderPath": "Levels"})", "$.levelSceneFolderPath: expected an array"},
        {R"({"orderedLevels": [{"levelIndex": 1.5}]})", "$.orderedLevels[0].levelIndex"},
        {R"({"levelSceneFolderPaths": ["Levels"]})", "levelSceneFolderPaths"},
        {R"({"levelSceneFolderPath": [)", "LevelManagementSettings.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        Write("LevelManagementSettings.json", c.settings);
        try {
            LevelListBuilder::Build(Settings(), Data());
            // Reached when Build accepts the bad settings. It records a failure and lets the loop
            // go on to the next case.
            ADD_FAILURE() << "accepted";
        } catch (const std::exception& e) {
            EXPECT_THAT(e.what(), HasSubstr(c.message));
        }
        // Compared byte for byte: a refused build must not even reformat the file.
        EXPECT_EQ(Read(Settings()), c.settings);
    }
}

TEST_F(LevelListBuilderTest, TheCommandLineToolWritesTheFileAndReportsFailures) {
    Write("LevelManagementSettings.json", R"({"levelSceneFolderPath": ["Extra"]})");
    // The macro must expand to a string with the path of the built tool.
    const std::string tool = TOSSMARK_LEVEL_LIST_TOOL;
    // The single quotes keep a path with spaces in one piece for the shell, and the tool's output
    // is thrown away to keep the test log short.
    const std::string run = tool + " '" + Settings().string() + "' --data '" + Data().string() + "' >/dev/null 2>&1";
    EXPECT_EQ(std::system(run.c_str()), 0);
    EXPECT_THAT(Paths(nlohmann::json::parse(Read(Settings()))), ElementsAre("Extra/Level1.json"));

    const std::string missing = tool + " '" + (temp_.Path() / "none.json").string() + "' >/dev/null 2>&1";
    // On POSIX std::system returns a wait status, so the exit code has to be taken out of it. A
    // settings file that does not exist gives 1.
    EXPECT_EQ(WEXITSTATUS(std::system(missing.c_str())), 1);
    // Called without arguments the tool exits with 2, which tells wrong usage from a failed build.
    EXPECT_EQ(WEXITSTATUS(std::system((tool + " >/dev/null 2>&1").c_str())), 2);
}

} // namespace
