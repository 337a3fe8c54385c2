/*
 * Plays the game on a private copy of its data, rewrites files in that copy between frames and
 * then asks the running game which version it is using. Game time moves when a helper calls Frame,
 * so a test decides exactly which load comes after a write. The usual path is to play to a named
 * level, write a good or broken file, play past the next load, and check the scene tree, the
 * settings from the level's context or the physics layers, with the log giving the reason for a
 * refusal. The helpers find their way by level names and by the growing count of results, in which
 * a lost level counts too.
 */
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

#include "GameSession.h"
#include "ParsedJson.h"
#include "TempFolder.h"
#include "TextFiles.h"
#include "_Game/Scripts/Game/DebugOptions.h"
#include "_Game/Scripts/Game/GameController.h"
#include "_Game/Scripts/Level/LevelController.h"
#include "_Game/Scripts/Players/HumanPlayerController.h"
#include "_Game/Scripts/Roll/RollController.h"
#include "_Game/Scripts/Settings/Settings.h"
#include "library/level_management/LevelManagementSettings.h"
#include "platform/core/DataFolderLocator.h"
#include "platform/core/JsonLayoutDocument.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/di/Context.h"
#include "platform/di/DiContainer.h"
#include "platform/physics/PhysicsWorld.h"

namespace AppTests {
namespace {

using testing::HasSubstr;
using TestSupport::ReadText;

// The tests search for this name to tell a rewritten file from the first one. No object in the
// game's data may carry it, or the lookups would succeed without any reload.
constexpr const char* kMarker = "LiveReloadMarker";

// The stream is a temporary, closed at the end of the statement, so the whole text is written out
// before the next frame can read the file. Binary mode keeps the line breaks as they were read.
void WriteText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// The file with one more object at the start of its first list of `field`, which nothing in the
// game looks at.
std::string WithMarker(const std::string& file, const std::string& field = "objects") {
    // A plain text search, so the file must have exactly one space between the colon and the
    // bracket. The list must also hold something already: [{"name": "A"}] becomes [{"name":
    // "LiveReloadMarker"},{"name": "A"}], while an empty list would be left with a trailing comma
    // and no longer be valid JSON.
    const std::string list = "\"" + field + "\": [";
    const auto at = file.find(list);
    EXPECT_NE(at, std::string::npos);
    return std::string(file).insert(at + list.size(), "{\"name\": \"" + std::string(kMarker) + "\"},");
}

// The real game, autoplayed by the skilled bot, on a copy of the game's data that the test rewrites
// while it plays.
class LiveReloadTest : public ::testing::Test {
protected:
    LiveReloadTest() {
        // The copy has to be complete before the session is made, since the session is given this
        // folder as its data.
        std::filesystem::copy(Platform::DataFolderLocator::Find(), data_, std::filesystem::copy_options::recursive);
        Tossmark::App::GameSession::Options options;
        options.userDataFolder = temp_.Path() / "user";
        options.dataFolder = data_;
        options.seed = 42;
        options.autoplay = true;
        options.consoleLog = false;
        session_ = std::make_unique<Tossmark::App::GameSession>(options);
        session_->GetEngine().GetLog().AddSink(log_);
    }

    // Good for levels 1 to 9, as the zero is fixed: 10 would give Level010.json. The added level
    // 11 is therefore named in full through DataFile.
    std::filesystem::path LevelFile(int number) const {
        return data_ / "_Game/Scenes/Levels" / ("Level0" + std::to_string(number) + ".json");
    }
    // The level being played, or null between levels.
    Tossmark::LevelController* Played() {
        // Looked up afresh on each call, because loading a level can replace what was found
        // before. A level that exists but is not yet activated counts as none, so callers do not
        // look into one that is still being set up.
        auto* game = Platform::SceneManager::Of(session_->GetEngine()).FindComponent<Tossmark::GameController>();
        if (game == nullptr || game->Level() == nullptr || !game->Level()->IsActivated()) return nullptr;
        return game->Level();
    }
    Tossmark::LevelController& PlayedLevel() {
        if (Played() == nullptr) throw std::logic_error("no level is being played");
        return *Played();
    }
    Platform::Scene* PlayedScene() { return Played() != nullptr ? &Played()->Owner().GetScene() : nullptr; }
    // Plays until the level `sceneName` runs after at least `results` level results; its scene.
    Platform::Scene& PlayUntil(const std::string& sceneName, std::size_t results) {
        // At most 108000 frames, half an hour of game time, before the wait gives up with an
        // exception. The condition is tested before a frame is run, so a level that already fits
        // is returned at once; to wait for a later visit to the level in play, ask for more
        // results than there are now.
        for (int frame = 0; frame < 60 * 60 * 30; ++frame) {
            Platform::Scene* scene = PlayedScene();
            if (session_->Results().Results().size() >= results && scene != nullptr && scene->Name() == sceneName)
                return *scene;
            session_->Frame(1.0f / 60.0f);
        }
        throw std::runtime_error("the game never came to " + sceneName + " after result " + std::to_string(results));
    }
    // Plays until `results` levels have ended.
    void PlayUntilResults(std::size_t results) {
        for (int frame = 0; frame < 60 * 60 * 30; ++frame) {
            if (session_->Results().Results().size() >= results) return;
            session_->Frame(1.0f / 60.0f);
        }
        throw std::runtime_error("the game never came to result " + std::to_string(results));
    }
    std::size_t ResultCount() const { return session_->Results().Results().size(); }
    // Plays the level in play to its end and on until the next one plays; its scene.
    Platform::Scene& PlayNextLevel() {
        // Waits for one result more than now, then up to 3600 frames (a minute of game time) for
        // an activated level. This relies on the ended level no longer being activated once its
        // result is counted; otherwise its own scene would be returned. After a loss the next
        // level may be the same one again, in a new scene.
        PlayUntilResults(ResultCount() + 1);
        for (int frame = 0; frame < 60 * 60; ++frame) {
            if (Platform::Scene* scene = PlayedScene()) return *scene;
            session_->Frame(1.0f / 60.0f);
        }
        throw std::runtime_error("no level came after result " + std::to_string(ResultCount()));
    }
    // A settings record as the level's context hands it out.
    template <typename Record>
    const Record& InUse() {
        // Resolved anew on each call, so the answer follows the level in play. Read the values at
        // once and ask again after a load, which may bring another record. Without a level, a
        // context or the record it throws, which ends the test with a reason instead of a null
        // access.
        auto* context = PlayedLevel().Owner().GetComponent<Platform::Context>();
        if (context == nullptr) throw std::logic_error("the level has no context");
        auto record = context->Container()->TryResolve<Record>();
        if (!record) throw std::logic_error("the level's context has no such settings");
        return *record;
    }
    const Tossmark::Settings& SettingsInUse() { return InUse<Tossmark::Settings>(); }
    const Platform::PhysicsLayers& Layers() { return Platform::PhysicsWorld::Of(session_->GetEngine()).Layers(); }
    std::filesystem::path DataFile(const std::string& dataPath) const { return data_ / dataPath; }
    // Nothing here clears the messages between steps, so one from an earlier step matches as well.
    // A test that expects several refusals needs a different text for each.
    bool Logged(const std::string& part) const {
        return testing::PrintToString(log_->Messages()).find(part) != std::string::npos;
    }

    // The order of these members matters: data_ is built from temp_, and session_ comes after both
    // so that the game is destroyed before its folder goes.
    TestSupport::TempFolder temp_;
    std::filesystem::path data_ = temp_.Path() / "data";
    std::unique_ptr<Tossmark::App::GameSession> session_;
    std::shared_ptr<Platform::CapturingLogSink> log_ = std::make_shared<Platform::CapturingLogSink>();
};

TEST_F(LiveReloadTest, FilesRewrittenWhileTheGameRunsAreUsedAtTheNextLoadAndBrokenOnesKeepTheLastGood) {
    PlayUntil("Level05", 0);
    // Read from the session, not taken as 4, because a lost level adds a result and is played
    // again.
    const std::size_t played = session_->Results().Results().size();

    // Level 6 is yet to come: it is read as it is now when it loads, and so are the templates it
    // uses (the human player's has been built for the levels before already).
    WriteText(LevelFile(6), WithMarker(ReadText(LevelFile(6))));
    const std::filesystem::path human = data_ / "_Game/Prefabs/HumanPlayer.json";
    WriteText(human, WithMarker(ReadText(human), "children"));
    // Levels 3 and 5 have been played. Broken now, one so that it cannot be parsed and one so that it
    // cannot be built, each comes back as it was when the list comes round to it again.
    WriteText(LevelFile(3), "{\"objects\": [ {\"name\": ");
    WriteText(LevelFile(5), R"({"objects": [{"name": "Level", "components": [{"type": "NoSuchComponent"}]}]})");
    // The settings too are read again at the next load, edited as a designer's tool saves them.
    const std::filesystem::path settings = data_ / "_Game/Settings/Settings.json";
    Platform::JsonLayoutDocument edited = Platform::JsonLayoutDocument::Load(settings, "Settings.json");
    edited.Set("/playerWalkSpeed", *TestSupport::ParsedJson("1.7"));
    edited.Save(settings);

    // The count is reached already, so this waits for the name alone.
    Platform::Scene& sixth = PlayUntil("Level06", played);
    EXPECT_NE(sixth.Find(kMarker), nullptr) << "the rewritten level 6 was not the one played";
    auto* player = PlayedLevel().Owner().GetComponentInChildren<Tossmark::HumanPlayerController>();
    ASSERT_NE(player, nullptr);
    EXPECT_NE(player->Owner().Find(kMarker), nullptr) << "the rewritten human player template was not used";
    EXPECT_FLOAT_EQ(SettingsInUse().playerWalkSpeed, 1.7f);

    // Broken after the good edit has been seen in use, so the loads of levels 3 and 5 below meet a
    // file they cannot read and 1.7 has to survive them.
    WriteText(settings, "{\"playerWalkSpeed\": ");

    // Waits by name, so it does not matter how many other levels come in between. Level 6 is in
    // play when the loop starts, so the first sight of level 3 or 5 is a new load made after its
    // file was broken.
    for (const char* level : {"Level03", "Level05"}) {
        Platform::Scene& again = PlayUntil(level, played + 1);
        // The broken level 5 has a Level object but no Table under it, so finding the table shows
        // that the last good version was built, not part of the broken one.
        EXPECT_NE(again.Find("Level/Table"), nullptr) << level << " plays as it was";
        EXPECT_TRUE(Logged(std::string("_Game/Scenes/Levels/") + level + ".json is broken (")) << level;
    }
    EXPECT_TRUE(Logged("Level03.json: not valid JSON"));
    EXPECT_TRUE(Logged("NoSuchComponent"));
    EXPECT_FLOAT_EQ(SettingsInUse().playerWalkSpeed, 1.7f) << "broken settings replaced the ones in use";
    EXPECT_TRUE(Logged("_Game/Settings/Settings.json: not valid JSON"));
}

TEST_F(LiveReloadTest, ALevelListRewrittenWhileTheGameRunsChoosesTheNextLevelAndABrokenOneKeepsTheListInUse) {
    using Vornkit::Assembly::LevelManagement::LevelManagementSettings;
    PlayUntil("Level02", 0);
    const std::size_t played = ResultCount();

    // The third place of the list goes to a level that the game did not know when it started.
    WriteText(DataFile("_Game/Scenes/Levels/Level11.json"), WithMarker(ReadText(LevelFile(2))));
    const std::filesystem::path list = DataFile("_Game/Settings/LevelManagementSettings.json");
    const std::string original = ReadText(list);
    Platform::JsonLayoutDocument edited = Platform::JsonLayoutDocument::Load(list, "LevelManagementSettings.json");
    // Places count from 0, so index 2 is the third entry, which the original list gives to
    // Level03.
    edited.Set("/orderedLevels/2/sceneName", *TestSupport::ParsedJson(R"("Level11")"));
    edited.Set("/orderedLevels/2/scenePath", *TestSupport::ParsedJson(R"("_Game/Scenes/Levels/Level11.json")"));
    edited.Save(list);
    // Read back as saved, so that the broken versions below keep Level11 in third place and differ
    // from the list in use by their fault alone.
    const std::string reordered = ReadText(list);

    Platform::Scene* third = &PlayNextLevel();
    while (third->Name() == "Level02") third = &PlayNextLevel(); // lost, and played again
    EXPECT_EQ(third->Name(), "Level11") << "the list as it was chose the level after " << played << " results";
    EXPECT_NE(third->Find(kMarker), nullptr);

    struct Broken {
        std::string text;
        const char* reason;
    };
    // Three depths of failure: text that does not parse, an entry with a field the list does not
    // know, and a known field of the wrong type. The 24 is the length of "repeatRandomized": true
    // with its quotes; if the file wrote it differently, find would give npos and replace would
    // throw.
    const Broken rewrites[] = {
        {"{\"orderedLevels\": [", "LevelManagementSettings.json: not valid JSON"},
        {WithMarker(reordered, "orderedLevels"), "at $.orderedLevels[0].name: is not a known field"},
        {std::string(reordered).replace(reordered.find("\"repeatRandomized\": true"), 24, "\"repeatRandomized\": 3"),
         "at $.repeatRandomized: expected true or false"},
    };
    for (const Broken& rewrite : rewrites) {
        WriteText(list, rewrite.text);
        PlayNextLevel();
        // This text is the same for all three rewrites, so after the first round it is the reason
        // that tells them apart.
        EXPECT_TRUE(Logged("_Game/Settings/LevelManagementSettings.json is broken (")) << rewrite.reason;
        EXPECT_TRUE(Logged(rewrite.reason)) << rewrite.reason;
        // Had the second rewrite been taken, its extra entry at place 0 would have pushed the
        // others down, and place 2 would hold the former second entry instead of Level11.
        EXPECT_EQ(InUse<LevelManagementSettings>().OrderedLevels().at(2).SceneName(), "Level11")
            << rewrite.reason << ": the list in use stays";
    }
    // A good file after three refused ones is taken again at the next load, so a refusal does not
    // stop later reloads.
    WriteText(list, original);
    PlayNextLevel();
    EXPECT_EQ(InUse<LevelManagementSettings>().OrderedLevels().at(2).SceneName(), "Level03");
}

TEST_F(LiveReloadTest, PhysicsLayersRewrittenWhileTheGameRunsTakeEffectAtTheNextLoadOrAtOnceWhenAToolAsks) {
    PlayUntil("Level02", 0);
    const std::filesystem::path physics = DataFile("_Game/Settings/Physics.json");
    const std::string original = ReadText(physics);
    // Layer 0 goes by the name Default without being listed. Ignoring the pair Default and Table
    // is what turns LayersCollide(0, 8) false.
    const std::string rollsPassTheTable = R"({"layers": [{"layer": 8, "name": "Table"}, {"layer": 9, "name": "Ground"}],
                                            "ignoredCollisions": [["Default", "Table"]]})";
    WriteText(physics, rollsPassTheTable);
    EXPECT_TRUE(Layers().LayersCollide(0, 8)) << "the level being played keeps its physics";

    Platform::Scene& next = PlayNextLevel();
    EXPECT_FALSE(Layers().LayersCollide(0, 8)) << "the next level plays the rewritten file";
    // A roll now falls through the table to the ground.
    Platform::Engine& engine = session_->GetEngine();
    const float table = next.Find("Level/Table")->GetTransform().Position().y;
    bool fellThrough = false;
    // Allows 30 seconds of game time for a throw. The margin of 0.2 below the table's position
    // keeps a roll that merely lies or tips on the table from counting as fallen through.
    for (int frame = 0; frame < 60 * 30 && !fellThrough; ++frame) {
        session_->Frame(1.0f / 60.0f);
        std::vector<Tossmark::RollController*> rolls;
        Platform::SceneManager::Of(engine).FindComponents(rolls);
        for (const auto* roll : rolls) fellThrough |= roll->Owner().GetTransform().Position().y < table - 0.2f;
    }
    EXPECT_TRUE(fellThrough) << "no roll went through the table";

    // Told at once, as by a tool that saved the file: a broken file and a renaming of the layer the
    // level's table is on are both refused whole.
    WriteText(physics, "{\"layers\": ");
    Platform::SceneManager::Of(engine).ReloadSettingsNow();
    EXPECT_TRUE(Logged("_Game/Settings/Physics.json is broken (_Game/Settings/Physics.json: not valid JSON"));
    WriteText(physics, R"({"layers": [{"layer": 8, "name": "Top"}, {"layer": 9, "name": "Ground"}]})");
    Platform::SceneManager::Of(engine).ReloadSettingsNow();
    EXPECT_TRUE(Logged("layer 8 would be renamed from 'Table' to 'Top' while 'Level/Table' of scene '" + next.Name()));
    // The refused file also left out the ignored pair, so taking any part of it would show: either
    // the name would be Top or layers 0 and 8 would collide again.
    EXPECT_EQ(Layers().LayerName(8), "Table");
    EXPECT_FALSE(Layers().LayersCollide(0, 8));

    WriteText(physics, original);
    Platform::SceneManager::Of(engine).ReloadSettingsNow();
    EXPECT_TRUE(Layers().LayersCollide(0, 8)) << "taken at once";
    // Plays on through one more load, which throws if the game can no longer finish a level after
    // the refusals.
    PlayNextLevel();
}

TEST_F(LiveReloadTest, ARollTemplateRewrittenIntoOneThatCannotBeBuiltIsThrownAsItsLastGoodVersion) {
    PlayUntil("Level02", 0);
    const std::filesystem::path roll = DataFile("_Game/Prefabs/Roll.json");
    std::string text = ReadText(roll);
    const std::string mass = "\"mass\": 0.1";
    ASSERT_NE(text.find(mass), std::string::npos);
    // Still valid JSON, so it is not the parser but the reading of the mass field that refuses it.
    WriteText(roll, text.replace(text.find(mass), mass.size(), "\"mass\": \"heavy\""));

    // The first call ends level 2 and brings a load after the rewrite; the second needs that next
    // level to reach a result, so it has to be playable with the last good roll.
    PlayNextLevel();
    PlayNextLevel();
    EXPECT_TRUE(Logged("_Game/Prefabs/Roll.json is broken ("));
    EXPECT_TRUE(Logged("at $.components[2].fields.mass: expected a number"));
}

TEST_F(LiveReloadTest, ATestersThrowStrengthOutlivesLevelLoadsUntilTheSettingsFileChanges) {
    PlayUntil("Level02", 0);
    // Changes the value in the running game and leaves the file alone, so the next load finds no
    // new version to apply.
    Tossmark::DebugOptions::Of(session_->GetEngine()).SetPlayerThrowSpeed(0.0095f);
    PlayNextLevel();
    EXPECT_FLOAT_EQ(SettingsInUse().playerThrowSpeed, 0.0095f) << "the unchanged file was applied again";

    const std::filesystem::path settings = DataFile("_Game/Settings/Settings.json");
    Platform::JsonLayoutDocument edited = Platform::JsonLayoutDocument::Load(settings, "Settings.json");
    // Touches the walk speed alone; the throw speed in the file is still 0.0085. If just the
    // changed field were merged in, the tester's 0.0095 would remain.
    edited.Set("/playerWalkSpeed", *TestSupport::ParsedJson("1.7"));
    edited.Save(settings);
    PlayNextLevel();
    EXPECT_FLOAT_EQ(SettingsInUse().playerWalkSpeed, 1.7f);
    EXPECT_FLOAT_EQ(SettingsInUse().playerThrowSpeed, 0.0085f) << "a new version of the file applies whole";
}

} // namespace
} // namespace AppTests
