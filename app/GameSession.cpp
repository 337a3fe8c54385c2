/*
 * Builds one run of the game in a fixed order, then drives it frame by frame. The constructor
 * turns its options into engine options, assembles the engine, picks the touch source, prepares
 * the game, opens its scene and, for autoplay, makes the bot. Frame then gives the bot, the engine
 * and the result recorder their turns in that order. Quit passes the end of the application on
 * once, whether a caller or the destructor asks for it.
 */
#include "GameSession.h"

#include <stdexcept>

#include "EngineAssembly.h"
#include "UserDataFolderCheck.h"

#include "_Game/Scripts/Game/GameStartup.h"
#include "library/level_management/AbstractLevelManagementController.h"
#include "platform/core/Application.h"
#include "platform/core/EngineOptions.h"
#include "platform/core/SceneManager.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedTouchSource.h"
#include "platform/services/Notices.h"
#include "platform/storage/KeyValueStore.h"

namespace Tossmark::App {

namespace {

// The player learns that progress is not saved, and that it is again. The notices are made before
// the store (PlatformSystems), so that they outlive it.
void PostStoreNotices(Platform::Engine& engine) {
    Platform::Notices& notices = Platform::Notices::Of(engine);
    Platform::KeyValueStore& store = Platform::KeyValueStore::Of(engine);
    store.SaveFailed().Subscribe([&notices](const Platform::StoreFailure& failure) {
        notices.Post({Platform::Notice::Kind::SaveFailed, failure.PlayerNotice(), failure.message});
    });
    store.SaveRecovered().Subscribe([&notices] {
        notices.Post({Platform::Notice::Kind::SaveRecovered, "Progress is saved again", {}});
    });
}

// The two keys count differently: the index starts at 0 and the progression at 1. A start level of
// 2 stores index 2 and progression 3, the third level.
void SaveLevelPosition(Platform::Engine& engine, int levelIndex) {
    using Vornkit::Assembly::LevelManagement::AbstractLevelManagementController;
    Platform::KeyValueStore& store = Platform::KeyValueStore::Of(engine);
    store.SetInt(AbstractLevelManagementController::LevelIndexKey, levelIndex);
    store.SetInt(AbstractLevelManagementController::LevelProgressionKey, levelIndex + 1);
}

} // namespace

// The constructor's initializer list calls this, so a folder that fails a check throws before any
// engine exists.
Platform::EngineOptions GameSession::EngineOptionsFor(const Options& options) {
    Platform::EngineOptions engineOptions;
    engineOptions.userDataFolder =
        options.userDataFolder.empty() ? Platform::Application::DefaultUserDataFolder() : options.userDataFolder;
    UserDataFolderCheck::Verify(engineOptions.userDataFolder);
    std::error_code error;
    // The overload with an error code returns false instead of throwing, so a path that cannot be
    // examined ends in the same message as one that is not a folder.
    if (!options.dataFolder.empty() && !std::filesystem::is_directory(options.dataFolder, error)) {
        throw std::runtime_error("the game's data folder '" + options.dataFolder.string() + "' is not a folder");
    }
    engineOptions.dataFolder = options.dataFolder;
    engineOptions.consoleLog = options.consoleLog;
    if (options.seed) engineOptions.randomSeed = *options.seed;
    return engineOptions;
}

// Fields not set here keep their defaults: no window, and scene loads that wait for their files,
// which makes a headless session.
GameSession::Options GameSession::Options::From(const AppOptions& options, std::uint64_t seed) {
    Options session;
    session.userDataFolder = options.dataDir;
    session.dataFolder = options.gameDataDir;
    session.seed = seed;
    session.autoplay = options.autoplay;
    return session;
}

// The engine is declared before the recorder and the bot, so it is built before them and destroyed
// after them. Both can rely on it for their whole lives.
GameSession::GameSession(const Options& options)
    : engine_(std::make_unique<Platform::Engine>(EngineOptionsFor(options))), results_(*engine_) {
    Platform::Engine& engine = *engine_;
    auto& input = options.window != nullptr ? EngineAssembly::Window(engine, options.screen, *options.window)
                                            : EngineAssembly::Headless(engine, options.screen);
    PostStoreNotices(engine);
    // Autoplay takes the scripted source even when an installer is given, because the bot needs
    // touches_, which stays null in this branch.
    if (options.installTouchSource && !options.autoplay) {
        options.installTouchSource(input);
    } else {
        touches_ = &input.UseSource<Platform::ScriptedTouchSource>(options.screen);
    }
    // Set before the game scene is opened below, so that the first load already follows it.
    Platform::SceneManager::Of(engine).SetLoadsWaitForFiles(options.loadsWaitForFiles);
    GameStartup::Prepare(engine);
    if (options.startLevelIndex) SaveLevelPosition(engine, *options.startLevelIndex);
    GameStartup::OpenGameScene(engine);
    // The bot draws from a generator of its own, so its choices do not shift the game's.
    if (options.autoplay)
        bot_ = std::make_unique<AutoplayBot>(engine, *touches_, options.seed.value_or(0) ^ 0xB07u, options.thumb);
}

GameSession::~GameSession() { Quit(); }

void GameSession::Frame(float dt) {
    if (bot_) bot_->BeforeFrame(dt);
    engine_->Frame(dt);
    results_.AfterFrame();
}

void GameSession::Quit() {
    if (quit_) return;
    // Set before the notification, so a second call made while the game handles the quit returns
    // at once.
    quit_ = true;
    engine_->NotifyApplicationQuit();
}

} // namespace Tossmark::App
