/*
 * Runs a real game session for the flow tests, one fixed time step at a time, and finds the
 * objects they ask about. The lookups go to the open scenes on every call and hold nothing back,
 * so they stay right when a level or the whole game is replaced. A missing object raises a
 * logic_error that says what was not found. MainScreenReady and Playing describe the two states in
 * which the game has settled, and the helpers that play build on them.
 */
#include "GameSessionFixture.h"

#include <stdexcept>
#include <vector>

#include "_Game/Scripts/Game/GameController.h"
#include "_Game/Scripts/Level/LevelController.h"
#include "_Game/Scripts/Players/ComputerPlayerController.h"
#include "_Game/Scripts/Players/HumanPlayerController.h"
#include "_Game/Scripts/Screens/GameplayScreenController.h"
#include "_Game/Scripts/Screens/MainScreenController.h"
#include "_Game/Scripts/Settings/Settings.h"
#include "library/level_management/DefaultLevelManagementController.h"
#include "library/screens/ScreenController.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/input/ScriptedTouchSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSpace.h"

namespace AppTests {

namespace {

// Gives a reference, so callers need no null check; an object that is missing ends the test with
// the exception's text.
template <typename T>
T& FirstOpen(Platform::Engine& engine, const char* what, bool includeInactive = false) {
    T* found = Platform::SceneManager::Of(engine).FindComponent<T>(includeInactive);
    if (found == nullptr) throw std::logic_error(std::string("no ") + what + " in the open scenes");
    return *found;
}

Tossmark::App::GameSession::Options SessionOptions(const std::filesystem::path& user, bool autoplay,
                                                   const Platform::ScreenMetrics& screen,
                                                   std::optional<int> startLevelIndex) {
    Tossmark::App::GameSession::Options options;
    options.userDataFolder = user;
    options.screen = screen;
    options.startLevelIndex = startLevelIndex;
    // A constant seed lets a test meet the same random choices on every run.
    options.seed = 7;
    options.autoplay = autoplay;
    options.consoleLog = false;
    return options;
}

} // namespace

GameSessionFixture::GameSessionFixture() : GameSessionFixture(Platform::ScreenMetrics{1080, 1920, 400.0f}, {}) {}

// An empty startLevelIndex is passed on as it is, so no start level is asked for.
GameSessionFixture::GameSessionFixture(const Platform::ScreenMetrics& screen, std::optional<int> startLevelIndex)
    : screen_(screen), startLevelIndex_(startLevelIndex) {
    Restart();
}

void GameSessionFixture::Restart(bool autoplay) {
    // The old session is destroyed before the new one is built. Assigning alone would build first,
    // and two sessions would have the same user folder open at once.
    session_.reset();
    session_ = std::make_unique<Tossmark::App::GameSession>(
        SessionOptions(temp_.Path() / "user", autoplay, screen_, startLevelIndex_));
}

void GameSessionFixture::Step(int frames) {
    for (int i = 0; i < frames; ++i) session_->Frame(kDt);
}

bool GameSessionFixture::StepUntil(const std::function<bool()>& done, float seconds) {
    // The cast rounds down to whole frames; with a time shorter than one frame, the condition is
    // still tested once by the last return.
    const int frames = static_cast<int>(seconds / kDt);
    for (int i = 0; i < frames; ++i) {
        if (done()) return true;
        Step();
    }
    // The last frame may have met the condition, so it is tested once more after the loop.
    return done();
}

Tossmark::GameController& GameSessionFixture::Game() {
    return FirstOpen<Tossmark::GameController>(GetEngine(), "game controller");
}

Brindle::MainScreenController& GameSessionFixture::MainScreen() {
    // Inactive objects are included, because a test also asks about this screen while it is
    // hidden.
    return FirstOpen<Brindle::MainScreenController>(GetEngine(), "main screen", true);
}

Brindle::GameplayScreenController& GameSessionFixture::GameplayScreen() {
    return FirstOpen<Brindle::GameplayScreenController>(GetEngine(), "gameplay screen", true);
}

// Found by its path, because the type ScreenController does not tell which screen is meant.
Vornkit::Assembly::Screens::Controller::ScreenController& GameSessionFixture::FadeScreen() {
    for (const auto& scene : GetEngine().Scenes()) {
        if (Platform::SceneObject* object = scene->Find("Game/Canvas/Fade Screen")) {
            return *object->GetComponent<Vornkit::Assembly::Screens::Controller::ScreenController>();
        }
    }
    throw std::logic_error("no fade screen in the open scenes");
}

Vornkit::Assembly::LevelManagement::DefaultLevelManagementController& GameSessionFixture::Levels() {
    return FirstOpen<Vornkit::Assembly::LevelManagement::DefaultLevelManagementController>(GetEngine(),
                                                                                           "level management");
}

Tossmark::LevelController* GameSessionFixture::Level() { return Game().Level(); }

// Unlike Game(), this answers without throwing, so it can be asked while scenes are being
// replaced.
bool GameSessionFixture::GameSceneOpen() {
    return Platform::SceneManager::Of(GetEngine()).FindComponent<Tossmark::GameController>() != nullptr;
}

// The template is defined here and not in the header; it works because its callers, Human and
// FirstComputer, are in this file.
template <typename TPlayer>
TPlayer& GameSessionFixture::FirstPlayer(const char* what) {
    Tossmark::LevelController* level = Level();
    if (level == nullptr) throw std::logic_error("no level is loaded");
    auto* player = level->Owner().GetComponentInChildren<TPlayer>();
    if (player == nullptr) throw std::logic_error(std::string("the level has no ") + what);
    return *player;
}

Tossmark::HumanPlayerController& GameSessionFixture::Human() {
    return FirstPlayer<Tossmark::HumanPlayerController>("human");
}

Tossmark::ComputerPlayerController& GameSessionFixture::FirstComputer() {
    return FirstPlayer<Tossmark::ComputerPlayerController>("computer");
}

bool GameSessionFixture::MainScreenReady() {
    // Must come first: MainScreen and FadeScreen throw when the game scene is not open, as can
    // happen during a restart.
    if (!GameSceneOpen()) return false;
    auto& main = MainScreen();
    auto& fade = FadeScreen();
    // Both the screen and the fade must have finished, as a tap under a running fade might not
    // reach the button.
    return main.Owner().ActiveInHierarchy() && main.IsShowing() && !main.IsAnimating() && !fade.IsShowing() &&
           !fade.IsAnimating();
}

bool GameSessionFixture::Playing() {
    if (!GameSceneOpen()) return false;
    Tossmark::LevelController* level = Level();
    auto& gameplay = GameplayScreen();
    return level != nullptr && level->IsActivated() && gameplay.IsShowing() && !gameplay.IsAnimating();
}

void GameSessionFixture::TapPlay() {
    Platform::Button* button = MainScreen().PlayButton();
    ASSERT_NE(button, nullptr);
    // The cast to a reference throws if the button has no RectTransform. The tap goes to the
    // rectangle's centre in screen pixels, and no frame is stepped here, so the caller has to do
    // that.
    auto& rect = dynamic_cast<Platform::RectTransform&>(button->Owner().GetTransform());
    session_->Touches()->Tap(0, Platform::UiSpace::ScreenRectOf(rect).Center());
}

void GameSessionFixture::PlayFromMainScreen() {
    ASSERT_TRUE(StepUntil([this] { return MainScreenReady(); })) << "the main screen never settled";
    TapPlay();
    ASSERT_TRUE(StepUntil([this] { return Playing(); })) << "Play did not start the level";
}

void GameSessionFixture::CompleteSteps(Tossmark::AbstractPlayerController& player) {
    // A player already at the last step is left alone. From step 0 the loop makes levelSteps
    // increments in a row, all within one frame, and the level reacts inside those calls.
    const int steps = Game().GetSettings()->levelSteps;
    while (player.CurrentStep() < steps) player.IncrementStep();
}

} // namespace AppTests
