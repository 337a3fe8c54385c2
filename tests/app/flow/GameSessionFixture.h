#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "GameSession.h"
#include "TempFolder.h"

namespace Brindle {
class GameplayScreenController;
class MainScreenController;
} // namespace Brindle
namespace Vornkit::Assembly::LevelManagement {
class DefaultLevelManagementController;
}
namespace Vornkit::Assembly::Screens::Controller {
class ScreenController;
}

namespace Tossmark {
class AbstractPlayerController;
class ComputerPlayerController;
class GameController;
class HumanPlayerController;
class LevelController;
} // namespace Tossmark

namespace AppTests {

// The real game as the app runs it (game scene, levels, settings, input through a scripted touch
// screen of 1080 x 1920 pixels), with the user data in a temporary folder that survives Restart().
class GameSessionFixture : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    GameSessionFixture();
    // The game on a headless screen of `screen`, opened on the level at `startLevelIndex`.
    GameSessionFixture(const Platform::ScreenMetrics& screen, std::optional<int> startLevelIndex);

    Tossmark::App::GameSession& Session() { return *session_; }
    Platform::Engine& GetEngine() { return session_->GetEngine(); }
    // Quits this run and starts the game again on the same user data.
    void Restart(bool autoplay = false);

    void Step(int frames = 1);
    // Steps until `done` holds or `seconds` of game time have passed; whether it held.
    bool StepUntil(const std::function<bool()>& done, float seconds = 30.0f);

    Tossmark::GameController& Game();
    Brindle::MainScreenController& MainScreen();
    Brindle::GameplayScreenController& GameplayScreen();
    Vornkit::Assembly::Screens::Controller::ScreenController& FadeScreen();
    Vornkit::Assembly::LevelManagement::DefaultLevelManagementController& Levels();
    Tossmark::LevelController* Level();
    Tossmark::HumanPlayerController& Human();
    Tossmark::ComputerPlayerController& FirstComputer();

    // The game scene is open (not between a restart's unload and load).
    bool GameSceneOpen();
    // The main screen is up, settled, with the fade cover gone.
    bool MainScreenReady();
    // The gameplay screen is up and the level running.
    bool Playing();
    // Taps the Play button where the layout puts it on the screen.
    void TapPlay();
    // From the start of a run: waits for the main screen, taps Play, waits until the level runs.
    void PlayFromMainScreen();
    // Completes every step of `player` at once, as its last walks would.
    void CompleteSteps(Tossmark::AbstractPlayerController& player);

private:
    template <typename TPlayer>
    TPlayer& FirstPlayer(const char* what);

    TestSupport::TempFolder temp_;
    Platform::ScreenMetrics screen_;
    std::optional<int> startLevelIndex_;
    std::unique_ptr<Tossmark::App::GameSession> session_;
};

} // namespace AppTests
