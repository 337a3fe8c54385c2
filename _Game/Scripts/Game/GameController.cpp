/*
 * Runs the game from level to level as chains of promises. Signals start the chains: play starts
 * the loaded level, and a finished level leads to the won or lost chain, which unloads it and
 * loads the next one through LoadCurrentLevel. The steps share level_, which is set on a
 * successful load and emptied before an unload. Each step is wrapped by WhileAlive, because a
 * restart can destroy the controller while a chain is still waiting.
 */
#include "_Game/Scripts/Game/GameController.h"

#include <algorithm>
#include <string>
#include <vector>

#include "_Game/Scripts/Level/LevelController.h"
#include "_Game/Scripts/Screens/GameplayScreenController.h"
#include "_Game/Scripts/Screens/MainScreenController.h"
#include "_Game/Scripts/Settings/Settings.h"
#include "library/level_management/AbstractLevelManagementController.h"
#include "library/level_management/LevelFinishedSignal.h"
#include "library/promise_tools/MissingObjectError.h"
#include "library/screens/PlaySignal.h"
#include "library/screens/ScreenController.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/di/Injector.h"
#include "platform/di/SceneLoader.h"
#include "platform/di/SignalBus.h"
#include "platform/input/InputSystem.h"
#include "platform/promise/Promises.h"
#include "platform/services/Notices.h"

namespace Tossmark {

using Vornkit::Assembly::LevelManagement::AbstractLevel;
using Vornkit::Assembly::LevelManagement::LevelFinishedSignal;
using Vornkit::Assembly::Miscellaneous::Signals::PlaySignal;
using Vornkit::Assembly::Tools::MissingObjectError;

namespace {

// Inside a chain step the exception stops the chain. The first call of a chain, such as the Hide
// in OnPlay, runs outside any step, so there it goes straight to the caller.
template <typename T>
T& Require(const Platform::Ref<T>& ref, const char* step, const char* what) {
    if (!ref) throw MissingObjectError(step, what, "none");
    return *ref;
}

} // namespace

// The steps capture a bare this, so the reference has to be tested before the step runs. The
// argument pack lets one wrapper serve steps that take nothing, a loaded level or an error. The
// name is kept as a pointer, so pass a string literal. The definition stands above its uses
// because the auto return type must be known there.
template <typename F>
auto GameController::WhileAlive(const char* stepName, F step) {
    return [self = Platform::Ref<GameController>(*this), stepName, step = std::move(step)](auto&&... value) mutable {
        if (!self) throw MissingObjectError(stepName, "GameController", "Game Controller");
        return step(std::forward<decltype(value)>(value)...);
    };
}

void GameController::Inject(Platform::Injector& injector) {
    // The fade screen is held as a plain ScreenController, a type that does not tell it from other
    // screens, so it needs the id; the other two have types of their own.
    injector.Field(settings_)
        .Field(levelManagementController_)
        .Field(signalBus_)
        .Field(fadeScreenController_, FadeScreenId)
        .Field(mainScreenController_)
        .Field(gameplayScreenController_);
}

void GameController::OnFirstFrame() {
    signalBus_->Subscribe(this, &GameController::OnLevelFinished);
    signalBus_->Subscribe(this, &GameController::OnPlay);
    // OnDestroy can come before the first frame, when there is nothing to unsubscribe and perhaps
    // no signal bus yet; this flag lets it return early.
    subscribed_ = true;
    // The fade screen goes away only once a level is loaded, so the player doesn't see the empty
    // scene.
    LoadCurrentLevel()
        .Then(WhileAlive("hide the fade screen", [this] { return Hide(fadeScreenController_); }))
        .Then(WhileAlive("show the main screen", [this] { return Show(mainScreenController_); }));
}

void GameController::OnFrame() {
    // The input system is optional here: without one, F2 does nothing.
    const auto* input = GetEngine().FindSystem<Platform::InputSystem>();
    if (input != nullptr && input->GetKeyDown(Platform::Key::F2)) RestartGame();
}

void GameController::OnDestroy() {
    if (!subscribed_) return;
    signalBus_->Unsubscribe(this, &GameController::OnLevelFinished);
    signalBus_->Unsubscribe(this, &GameController::OnPlay);
    subscribed_ = false;
}

// The level starts last, after the gameplay screen has been shown. CurrentLevel is looked up when
// that step runs, not when Play is pressed.
void GameController::OnPlay(const PlaySignal& /*signal*/) {
    Hide(mainScreenController_)
        .Then(WhileAlive("show the gameplay screen", [this] { return Show(gameplayScreenController_); }))
        .Then(WhileAlive("start the level", [this] { CurrentLevel().StartLevel(); }));
}

void GameController::OnLevelFinished(const LevelFinishedSignal& signal) {
    // A level finished from the debug panel before Play leaves the main screen up: it goes too, so
    // that the closing chain shows it afresh (with the new level's label) or plays on without it.
    if (Brindle::MainScreenController* main = mainScreenController_.Get(); main != nullptr && main->IsShowing()) {
        main->Toggle(false, true, 1.0f);
    }
    if (signal.Success()) {
        PlayWonChain();
    } else {
        PlayLostChain();
    }
}

// The position advances first, but level_ still holds the finished level, so the win sequence
// plays on the right one and LoadCurrentLevel later picks up the new position. An animation that
// fails no longer costs the player the advance. The main screen is shown instantly because the
// fade screen still covers it.
Platform::Promise<void> GameController::PlayWonChain() {
    return Hide(gameplayScreenController_)
        .Then(WhileAlive("advance the level", [this] { LevelManagement().IncreaseLevel(); }))
        .Then(WhileAlive("play the win sequence", [this] { return CurrentLevel().PlayWinAnimation(); }))
        .Then(WhileAlive("show the fade screen", [this] { return Show(fadeScreenController_); }))
        .Then(WhileAlive("unload the level", [this] { return UnloadLevel(); }))
        .Then(WhileAlive("load the next level", [this] { return LoadCurrentLevel(); }))
        .Then(WhileAlive("show the main screen", [this] { return Show(mainScreenController_, true); }))
        .Then(WhileAlive("hide the fade screen", [this] { return Hide(fadeScreenController_); }));
}

// Without an IncreaseLevel step, loading the current level brings the same one back. The level
// starts again by itself with no PlaySignal, so the main screen is not part of this chain.
Platform::Promise<void> GameController::PlayLostChain() {
    return Hide(gameplayScreenController_)
        .Then(WhileAlive("play the lose sequence", [this] { return CurrentLevel().PlayLoseAnimation(); }))
        .Then(WhileAlive("show the fade screen", [this] { return Show(fadeScreenController_); }))
        .Then(WhileAlive("unload the level", [this] { return UnloadLevel(); }))
        .Then(WhileAlive("load the level again", [this] { return LoadCurrentLevel(); }))
        .Then(WhileAlive("hide the fade screen", [this] { return Hide(fadeScreenController_); }))
        .Then(WhileAlive("show the gameplay screen", [this] { return Show(gameplayScreenController_); }))
        .Then(WhileAlive("start the level", [this] { CurrentLevel().StartLevel(); }));
}

LevelController& GameController::CurrentLevel() const { return Require(level_, "use", "the current level"); }

Vornkit::Assembly::LevelManagement::AbstractLevelManagementController& GameController::LevelManagement() const {
    return Require(levelManagementController_, "use", "the level management controller");
}

// A failed load goes to SkipBrokenLevel, whose own promise takes its place. The chains therefore
// continue as after a normal load and do not notice that another level was put in.
Platform::Promise<void> GameController::LoadCurrentLevel() {
    return LevelManagement().LoadCurrentLevel<LevelController>().Then(
        WhileAlive("remember the level",
                   [this](const Platform::Ref<LevelController>& level) {
                       level_ = level;
                       // One success ends the run of failures, so a level skipped earlier can be
                       // tried again later.
                       brokenLevels_.clear();
                   }),
        WhileAlive("skip a broken level", [this](std::exception_ptr error) { return SkipBrokenLevel(error); }));
}

// Replaying a level that cannot load would stop the game for good; the player plays on with the
// next one. The position moves without counting the skipped level as reached.
Platform::Promise<void> GameController::SkipBrokenLevel(const std::exception_ptr& error) {
    auto& levels = LevelManagement();
    const int broken = levels.LevelIndex();
    const std::string cause = Platform::Promises::ExceptionMessage(error);
    // Coming back to an index that already failed is taken to mean that every level was tried. If
    // a list of three is walked as 1, 2, 0 and 1 again, the fourth failure ends the search. This
    // check has to come before the push_back below, or it would always find the index.
    const bool allBroken = std::find(brokenLevels_.begin(), brokenLevels_.end(), broken) != brokenLevels_.end();
    brokenLevels_.push_back(broken);
    Platform::Notice notice;
    notice.kind = Platform::Notice::Kind::BrokenContent;
    notice.detail = "Level " + std::to_string(levels.LevelProgression()) + " could not be loaded: " + cause;
    notice.text = allBroken ? "No level could be loaded" : "This level could not be loaded; here is the next one";
    // Logged before posting, because the notice is moved away on the next statement and its detail
    // could not be read afterwards.
    GetEngine().GetLog().Error("[GameController] " + notice.detail +
                               (allBroken ? "; no level of the list can be loaded" : "; skipping to the next level"));
    Platform::Notices::Of(GetEngine()).Post(std::move(notice));
    // The notice is already posted, so the player is told before the original error stops the
    // chain.
    if (allBroken) std::rethrow_exception(error);
    levels.SetLevelIndex(broken + 1);
    return LoadCurrentLevel();
}

// level_ is emptied before the unload begins, so Level() gives null during the swap and a step
// that asks for the current level fails instead of using one that is going away. The local copy
// keeps the reference for the call.
Platform::Promise<void> GameController::UnloadLevel() {
    const Platform::Ref<AbstractLevel> level = level_;
    level_ = nullptr;
    return LevelManagement().UnloadLevel(level);
}

// The second argument of Toggle makes the change immediate; only the won chain asks for that here.
Platform::Promise<void> GameController::Show(const Platform::Ref<ScreenController>& screen, bool instantly) {
    return Require(screen, "show", "a screen").Toggle(true, instantly, 1.0f);
}

Platform::Promise<void> GameController::Hide(const Platform::Ref<ScreenController>& screen) {
    return Require(screen, "hide", "a screen").Toggle(false, false, 1.0f);
}

// The first scene's name is read before anything is unloaded, so an empty build list throws while
// the game is still open. This controller goes down with its scene, and chains still waiting then
// fail in WhileAlive.
void GameController::RestartGame() {
    Platform::Engine& engine = GetEngine();
    auto& scenes = Platform::SceneManager::Of(engine);
    const std::string firstScene = Platform::SceneManager::SceneNameOf(scenes.BuildList().at(0));
    // The scenes are collected first, since unloading might change the engine's list while it is
    // being walked. Those already unloading are left out, so they are not unloaded twice when F2
    // is pressed again.
    std::vector<Platform::Scene*> open;
    for (const auto& scene : engine.Scenes()) {
        if (!scene->IsUnloading()) open.push_back(scene.get());
    }
    for (Platform::Scene* scene : open) scenes.UnloadSceneAsync(*scene);
    Platform::SceneLoader(engine, {}).LoadSceneAsync(firstScene);
}

} // namespace Tossmark
