/*
 * Damages a private copy of the game's data, the saved store or the space on a disk, then runs the
 * real game and checks what it reports and whether it goes on. The fixture makes the copy before
 * each test body, so damage to the data has to come before the run or session that reads it. Some
 * tests go through RunHeadless and judge the exit code, the printed lines and stderr. Others drive
 * a GameSession frame by frame and read the notices posted in its engine.
 */
#include <gmock/gmock.h>
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "AppOptions.h"
#include "GameSession.h"
#include "HeadlessRun.h"
#include "SmallDisk.h"
#include "TempFolder.h"
#include "TextFiles.h"
#include "_Game/Scripts/Game/GameController.h"
#include "_Game/Scripts/Level/LevelController.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineOptions.h"
#include "platform/core/SceneManager.h"
#include "platform/services/Notices.h"
#include "platform/storage/KeyValueStore.h"

namespace AppTests {
namespace {

using Platform::Notice;
using testing::HasSubstr;
using TestSupport::ReadText;

// The place in Level01.json that BreakLevel damages, as the error names it.
constexpr const char* kBrokenPlace = "_Game/Scenes/Levels/Level01.json at $.objects[0].children[1].position";

// The game's data as the build has it.
std::filesystem::path BuiltDataFolder(const std::filesystem::path& scratch) {
    Platform::EngineOptions options;
    options.consoleLog = false;
    options.userDataFolder = scratch;
    // The engine is a temporary that lasts until the end of this statement; the path is returned
    // by value, so it outlives the engine.
    return Platform::Engine(options).GetApplication().DataFolder();
}

// Runs of the real game on a copy of its data that a test can break, with user data of its own.
class GameFaultTest : public ::testing::Test {
protected:
    GameFaultTest() {
        const auto from = BuiltDataFolder(temp_.Path() / "scratch") / "_Game";
        // The parent folder has to exist first: a recursive copy creates the target folder itself
        // but not the folders above it.
        std::filesystem::create_directories(Data() / "_Game");
        for (const char* folder : {"Animations", "Fonts", "Prefabs", "Scenes", "Settings", "Textures"}) {
            std::filesystem::copy(from / folder, Data() / "_Game" / folder, std::filesystem::copy_options::recursive);
        }
    }

    std::filesystem::path Data() const { return temp_.Path() / "data"; }
    std::filesystem::path User() const { return temp_.Path() / "user"; }

    // A text where a position goes, as an author's slip would leave it.
    void BreakLevel(const std::string& name) {
        // The name comes without its extension, so "Level01" opens Level01.json.
        const auto file = Data() / "_Game/Scenes/Levels" / (name + ".json");
        std::string text = ReadText(file);
        // Only the first position written as an array is damaged. In Level01.json that is the one
        // kBrokenPlace names, so a change to the order of that file's contents has to be matched
        // there.
        const std::size_t at = text.find("\"position\": [");
        // A fatal assertion leaves this function only; the calling test still goes on.
        ASSERT_NE(at, std::string::npos) << file;
        // The length runs from the key up to and including the closing bracket. With the key at 40
        // and the bracket at 61, 61 - 40 + 1 = 22 characters go, and the file remains valid JSON
        // with a value of the wrong type.
        text.replace(at, text.find(']', at) - at + 1, "\"position\": \"up there\"");
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a game opens it.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    }

    Tossmark::App::GameSession::Options SessionOptions(bool autoplay) const {
        Tossmark::App::GameSession::Options options;
        options.userDataFolder = User();
        options.dataFolder = Data();
        // A fixed seed keeps the play the same from one test run to the next.
        options.seed = 7;
        options.autoplay = autoplay;
        options.consoleLog = false;
        return options;
    }

    struct Outcome {
        // Starts at a value that no test expects, so an outcome that was not filled in can't pass
        // for success (0) or a stopped run (1).
        int exitCode = -1;
        std::vector<std::string> lines;
        std::string errors;
    };
    // `tossmark --headless --autoplay --levels N --seed 7 --data-dir <user>` on the test's data.
    Outcome RunHeadless(int levels, const std::filesystem::path& user) {
        const auto options =
            Tossmark::App::AppOptions::Parse({"--headless", "--autoplay", "--levels", std::to_string(levels), "--seed",
                                              "7", "--data-dir", user.string(), "--frames", "200000"});
        auto session = SessionOptions(true);
        // The user folder and the seed are given both in the parsed options and in the session
        // options, so the two have to agree.
        session.userDataFolder = user;
        // SessionOptions turns the console log off; it is on here because the tests search the
        // captured stderr for what the game says.
        session.consoleLog = true;
        Outcome outcome;
        std::FILE* out = std::tmpfile();
        testing::internal::CaptureStderr();
        outcome.exitCode = Tossmark::App::RunHeadless(options, session, out);
        outcome.errors = testing::internal::GetCapturedStderr();
        // The run leaves the file position at the end of what it wrote, so reading has to start
        // over from the beginning. Each line keeps its newline.
        std::rewind(out);
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, out) != nullptr) outcome.lines.emplace_back(buffer);
        std::fclose(out);
        return outcome;
    }

    // Returns addresses of the posted notices, not copies, in the order Recent() gives them. The
    // tests read them before they run another frame, which could post more.
    static std::vector<const Notice*> NoticesOf(Platform::Engine& engine, Notice::Kind kind) {
        std::vector<const Notice*> found;
        for (const auto& posted : Platform::Notices::Of(engine).Recent())
            if (posted.notice.kind == kind) found.push_back(&posted.notice);
        return found;
    }

    TestSupport::TempFolder temp_;
};

TEST_F(GameFaultTest, AHeadlessRunEndsOnALevelThatFailsToLoadNamingTheFileAndThePlace) {
    BreakLevel("Level01");
    const Outcome outcome = RunHeadless(3, User());
    EXPECT_EQ(outcome.exitCode, 1);
    // Three levels were asked for, yet not one result line is printed: the run stops at the first
    // level.
    EXPECT_TRUE(outcome.lines.empty());
    EXPECT_THAT(outcome.errors, HasSubstr(std::string("tossmark: stopped: Level 1 could not be loaded: ") +
                                          kBrokenPlace + ": expected an array or an object of numbers"));
}

TEST_F(GameFaultTest, AMainScreenWithoutItsPlayButtonStopsTheGameNamingTheScreen) {
    const auto file = Data() / "_Game/Scenes/Game.json";
    std::string text = ReadText(file);
    // The trailing comma is part of the erased text. Without it the rest of the object would no
    // longer parse, and the test would meet a syntax error in place of a missing button.
    const std::string button = R"("playButton": {"ref": "Game/Canvas/Main Screen/Play Button"},)";
    const std::size_t at = text.find(button);
    ASSERT_NE(at, std::string::npos);
    text.erase(at, button.size());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;

    // Nothing can be played: the failure ends the run, for the program to print and stop.
    try {
        RunHeadless(1, User());
        ADD_FAILURE() << "the run went on";
    } catch (const std::runtime_error& error) {
        // This failure leaves RunHeadless as an exception, unlike a broken level, which comes back
        // as exit code 1.
        EXPECT_STREQ(error.what(), "Main screen 'Main Screen' has no play button: nothing can start a level");
    }
}

// In the window a player is there to be told: the broken level is skipped, not replayed for ever.
TEST_F(GameFaultTest, AWindowedGameSkipsALevelThatFailsToLoadAndTellsThePlayer) {
    BreakLevel("Level01");
    Tossmark::App::GameSession session(SessionOptions(false));
    Platform::Engine& engine = session.GetEngine();
    auto* game = Platform::SceneManager::Of(engine).FindComponent<Tossmark::GameController>();
    ASSERT_NE(game, nullptr);
    // Waits for at most 600 frames, ten seconds of game time, and stops at the first frame that
    // leaves a level loaded.
    for (int frame = 0; frame < 600 && game->Level() == nullptr; ++frame) session.Frame(1.0f / 60.0f);
    ASSERT_NE(game->Level(), nullptr) << "no level was loaded";
    EXPECT_EQ(game->Level()->LevelName(), "Level02");
    const auto broken = NoticesOf(engine, Notice::Kind::BrokenContent);
    // Exactly one notice: a second would mean that the broken level had been tried again or that
    // Level02 had failed too.
    ASSERT_EQ(broken.size(), 1u);
    EXPECT_EQ(broken[0]->text, "This level could not be loaded; here is the next one");
    EXPECT_THAT(broken[0]->detail, HasSubstr(kBrokenPlace));
}

TEST_F(GameFaultTest, AListOfOnlyBrokenLevelsIsTriedOnceEachAndThenGivenUp) {
    // The stem drops ".json", which BreakLevel adds again. Files are rewritten in place, so the
    // folder being walked gains and loses no entries.
    for (const auto& entry : std::filesystem::directory_iterator(Data() / "_Game/Scenes/Levels"))
        BreakLevel(entry.path().stem().string());
    Tossmark::App::GameSession session(SessionOptions(false));
    // Runs a fixed 300 frames, five seconds of game time, since there is no loaded level to wait
    // for.
    for (int frame = 0; frame < 300; ++frame) session.Frame(1.0f / 60.0f);
    const auto broken = NoticesOf(session.GetEngine(), Notice::Kind::BrokenContent);
    ASSERT_FALSE(broken.empty());
    EXPECT_EQ(broken.back()->text, "No level could be loaded");
    EXPECT_LE(broken.size(), Platform::Notices::kKept);
}

TEST_F(GameFaultTest, AStoreThatIsAFolderLetsTheGamePlayOnAndSaysWhy) {
    // A folder under the store's own file name can't be opened as a database, whatever rights the
    // test runs with.
    std::filesystem::create_directories(User() / Platform::KeyValueStore::kFileName);
    const Outcome outcome = RunHeadless(2, User());
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_EQ(outcome.lines.size(), 2u);
    EXPECT_THAT(outcome.errors, HasSubstr("store.sqlite' is a folder, not a store file"));
    EXPECT_THAT(outcome.errors, HasSubstr("plays on without saving"));
}

// The level index stored as a text: that entry alone is dropped, the progression is kept.
TEST_F(GameFaultTest, ADamagedEntryBesideGoodOnesIsDroppedAloneAndReported) {
    std::filesystem::create_directories(User());
    {
        // The store is closed at the end of this block, so the direct SQLite connection below has
        // the file to itself.
        Platform::Log log(false);
        Platform::KeyValueStore store(User() / Platform::KeyValueStore::kFileName, log);
        store.SetInt("Level Index", 1);
        store.SetInt("Level Progression", 5);
        store.Flush();
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((User() / Platform::KeyValueStore::kFileName).c_str(), &db), SQLITE_OK);
    // Keys are stored as blobs, and SQLite never finds a text equal to a blob. Without the cast
    // the update would match no row and still return SQLITE_OK, leaving the entry undamaged.
    ASSERT_EQ(
        sqlite3_exec(db, "UPDATE kv SET v = 'abc' WHERE k = CAST('Level Index' AS BLOB)", nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(db);

    const Outcome outcome = RunHeadless(1, User());
    EXPECT_EQ(outcome.exitCode, 0);
    ASSERT_EQ(outcome.lines.size(), 1u);
    // Starting at level 5 shows that the progression written above survived the loss of the index
    // beside it.
    EXPECT_TRUE(outcome.lines[0].starts_with("level 5: ")) << outcome.lines[0];
    EXPECT_THAT(outcome.errors, HasSubstr("holds an entry 'Level Index' that is not a 32-bit integer"));
}

// The disk fills while the bot plays: play goes on, the player is told once, and once there is
// room again the position the player was shown is on disk.
TEST_F(GameFaultTest, ADiskThatFillsDuringPlayNeverStopsTheGameAndEverythingShownIsSavedOnceThereIsRoom) {
    TestSupport::SmallDisk disk(200 * 1024);
    if (!disk.Mounted()) GTEST_SKIP() << disk.Why();
    auto options = SessionOptions(true);
    options.userDataFolder = disk.Path() / "user";
    // Declared outside the block because it is compared with the file after the session is gone.
    int shownProgression = 0;
    {
        Tossmark::App::GameSession session(options);
        Platform::Engine& engine = session.GetEngine();
        // The argument is the total number of results since the session began, not how many more
        // to play: 2, then 6, then 8. Each call gives up after 72000 frames, twenty minutes of
        // game time.
        auto playUntil = [&](std::size_t results) {
            for (int frame = 0; frame < 60 * 60 * 20 && session.Results().Results().size() < results; ++frame)
                session.Frame(1.0f / 60.0f);
            return session.Results().Results().size() >= results;
        };
        ASSERT_TRUE(playUntil(2));
        disk.Fill();
        ASSERT_TRUE(playUntil(6)) << "play stopped on the full disk";
        const auto failed = NoticesOf(engine, Notice::Kind::SaveFailed);
        // Four more levels end while the disk is full, but the player is told just once.
        ASSERT_EQ(failed.size(), 1u);
        EXPECT_EQ(failed[0]->text, "Progress can't be saved: the disk is full");

        disk.Free();
        ASSERT_TRUE(playUntil(8));
        EXPECT_EQ(NoticesOf(engine, Notice::Kind::SaveRecovered).size(), 1u);
        // Read from the live store, so this is the value the game itself is using, whether or not
        // it has reached the disk.
        shownProgression = Platform::KeyValueStore::Of(engine).GetInt("Level Progression");
        session.Quit();
    }
    Platform::Log log(false);
    Platform::KeyValueStore next(options.userDataFolder / Platform::KeyValueStore::kFileName, log);
    // Makes sure that the progression has moved on, so the equality below can't hold merely
    // because nothing was ever saved.
    EXPECT_GT(shownProgression, 1);
    EXPECT_EQ(next.GetInt("Level Progression"), shownProgression);
}

} // namespace
} // namespace AppTests
