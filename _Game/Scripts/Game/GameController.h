#pragma once

#include <exception>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/di/Injectable.h"
#include "platform/promise/Promise.h"

namespace Platform {
class SignalBus;
}
namespace Vornkit::Assembly::LevelManagement {
class AbstractLevelManagementController;
class LevelFinishedSignal;
} // namespace Vornkit::Assembly::LevelManagement
namespace Vornkit::Assembly::Miscellaneous::Signals {
struct PlaySignal;
}
namespace Vornkit::Assembly::Screens::Controller {
class ScreenController;
}
namespace Brindle {
class GameplayScreenController;
class MainScreenController;
} // namespace Brindle

namespace Tossmark {

class LevelController;
class Settings;

// The game's outer loop, as promise chains: the current level is loaded behind the fade screen and
// the main screen shown; Play starts the level; a finished level plays its closing sequence, the
// level position advances after a win, and the level is swapped behind the fade screen (the next
// one on the main screen after a win, the same one started at once after a loss). F2 restarts the
// whole game (the scene at build index 0 is opened again, every open scene closed).
//
// A level that fails to load (a broken file) is reported, posted as a notice for the player and
// skipped: the next level of the list is loaded in its place, until every level has failed.
//
// The chains are not ended with done: a failing step stops its chain silently. A step that finds
// this controller destroyed (the game restarted meanwhile) fails, so nothing runs on a dead scene.
class GameController final : public Platform::Component, public Platform::Injectable {
public:
    // The fade screen is bound by this id.
    static constexpr const char* FadeScreenId = "FadeScreen";

    Settings* GetSettings() const { return settings_.get(); }
    // The level loaded now (null before the first load and while a swap is loading).
    LevelController* Level() const { return level_.Get(); }

    // Settings, the level management controller, the signal bus and the three screens.
    void Inject(Platform::Injector& injector) override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    using ScreenController = Vornkit::Assembly::Screens::Controller::ScreenController;

    void OnPlay(const Vornkit::Assembly::Miscellaneous::Signals::PlaySignal& signal);
    void OnLevelFinished(const Vornkit::Assembly::LevelManagement::LevelFinishedSignal& signal);
    Platform::Promise<void> PlayWonChain();
    Platform::Promise<void> PlayLostChain();

    // A chain step that runs `step` while this controller lives, and fails otherwise.
    template <typename F>
    auto WhileAlive(const char* stepName, F step);
    // The steps' subjects; each throws MissingObjectError when it is gone (stopping the chain).
    LevelController& CurrentLevel() const;
    Vornkit::Assembly::LevelManagement::AbstractLevelManagementController& LevelManagement() const;
    Platform::Promise<void> LoadCurrentLevel();
    Platform::Promise<void> SkipBrokenLevel(const std::exception_ptr& error);
    Platform::Promise<void> UnloadLevel();
    static Platform::Promise<void> Show(const Platform::Ref<ScreenController>& screen, bool instantly = false);
    static Platform::Promise<void> Hide(const Platform::Ref<ScreenController>& screen);
    void RestartGame();

    std::shared_ptr<Settings> settings_;
    Platform::Ref<Vornkit::Assembly::LevelManagement::AbstractLevelManagementController> levelManagementController_;
    std::shared_ptr<Platform::SignalBus> signalBus_;
    Platform::Ref<ScreenController> fadeScreenController_;
    Platform::Ref<Brindle::MainScreenController> mainScreenController_;
    Platform::Ref<Brindle::GameplayScreenController> gameplayScreenController_;
    Platform::Ref<LevelController> level_;
    // The level indices that failed to load since the last level that loaded.
    std::vector<int> brokenLevels_;
    bool subscribed_ = false;
};

} // namespace Tossmark
