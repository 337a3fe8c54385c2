#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

#include "GameSession.h"
#include "TempFolder.h"
#include "_Game/Scripts/Game/GameController.h"
#include "_Game/Scripts/Level/LevelController.h"
#include "_Game/Scripts/Players/HumanPlayerController.h"
#include "_Game/Scripts/Settings/Settings.h"
#include "platform/core/DataFolderLocator.h"
#include "platform/core/JsonLayoutDocument.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/di/Context.h"
#include "platform/di/DiContainer.h"

namespace AppTests {
namespace {

using testing::HasSubstr;

constexpr const char* kMarker = "LiveReloadMarker";

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// The file with one more object at the start of its first list of `field`, which nothing in the
// game looks at.
std::string WithMarker(const std::string& file, const std::string& field = "objects") {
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

    std::filesystem::path LevelFile(int number) const {
        return data_ / "_Game/Scenes/Levels" / ("Level0" + std::to_string(number) + ".json");
    }
    // The level being played, or null between levels.
    Tossmark::LevelController* Played() {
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
        for (int frame = 0; frame < 60 * 60 * 30; ++frame) {
            Platform::Scene* scene = PlayedScene();
            if (session_->Results().Results().size() >= results && scene != nullptr && scene->Name() == sceneName)
                return *scene;
            session_->Frame(1.0f / 60.0f);
        }
        throw std::runtime_error("the game never came to " + sceneName + " after result " + std::to_string(results));
    }
    // The game's settings as the level's context hands them out.
    const Tossmark::Settings& SettingsInUse() {
        auto* context = PlayedLevel().Owner().GetComponent<Platform::Context>();
        if (context == nullptr) throw std::logic_error("the level has no context");
        auto settings = context->Container()->TryResolve<Tossmark::Settings>();
        if (!settings) throw std::logic_error("the level's context has no settings");
        return *settings;
    }
    bool Logged(const std::string& part) const {
        return testing::PrintToString(log_->Messages()).find(part) != std::string::npos;
    }

    TestSupport::TempFolder temp_;
    std::filesystem::path data_ = temp_.Path() / "data";
    std::unique_ptr<Tossmark::App::GameSession> session_;
    std::shared_ptr<Platform::CapturingLogSink> log_ = std::make_shared<Platform::CapturingLogSink>();
};

TEST_F(LiveReloadTest, FilesRewrittenWhileTheGameRunsAreUsedAtTheNextLoadAndBrokenOnesKeepTheLastGood) {
    PlayUntil("Level05", 0);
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
    edited.Set("/playerWalkSpeed", 1.7);
    edited.Save(settings);

    Platform::Scene& sixth = PlayUntil("Level06", played);
    EXPECT_NE(sixth.Find(kMarker), nullptr) << "the rewritten level 6 was not the one played";
    auto* player = PlayedLevel().Owner().GetComponentInChildren<Tossmark::HumanPlayerController>();
    ASSERT_NE(player, nullptr);
    EXPECT_NE(player->Owner().Find(kMarker), nullptr) << "the rewritten human player template was not used";
    EXPECT_FLOAT_EQ(SettingsInUse().playerWalkSpeed, 1.7f);

    WriteText(settings, "{\"playerWalkSpeed\": ");

    for (const char* level : {"Level03", "Level05"}) {
        Platform::Scene& again = PlayUntil(level, played + 1);
        EXPECT_NE(again.Find("Level/Table"), nullptr) << level << " plays as it was";
        EXPECT_TRUE(Logged(std::string("_Game/Scenes/Levels/") + level + ".json is broken (")) << level;
    }
    EXPECT_TRUE(Logged("Level03.json: not valid JSON"));
    EXPECT_TRUE(Logged("NoSuchComponent"));
    EXPECT_FLOAT_EQ(SettingsInUse().playerWalkSpeed, 1.7f) << "broken settings replaced the ones in use";
    EXPECT_TRUE(Logged("_Game/Settings/Settings.json: not valid JSON"));
}

} // namespace
} // namespace AppTests
