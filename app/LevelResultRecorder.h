#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "LevelResult.h"
#include "platform/core/Ref.h"
#include "platform/di/SignalSubscription.h"

namespace Platform {
class Engine;
class SignalBus;
} // namespace Platform
namespace Vornkit::Assembly::LevelManagement {
class AbstractLevel;
class LevelFinishedSignal;
} // namespace Vornkit::Assembly::LevelManagement

namespace Tossmark {
class GameController;
}

namespace Tossmark::App {

// Watches the game's flow from outside and records every level result: it listens to the game
// scene's LevelFinishedSignal (found again after a restart of the game scene) and times each level
// from its start (or, for a level finished without starting, from its load) in game time.
class LevelResultRecorder {
public:
    explicit LevelResultRecorder(Platform::Engine& engine) : engine_(engine) {}
    ~LevelResultRecorder();
    LevelResultRecorder(const LevelResultRecorder&) = delete;
    LevelResultRecorder& operator=(const LevelResultRecorder&) = delete;

    // Call once after every frame.
    void AfterFrame();
    const std::vector<LevelResult>& Results() const { return results_; }
    // True from a level's finish until the game has loaded the level that follows it (after a win
    // the position has then been advanced and saved).
    bool AwaitingNextLevel() const { return awaitingNextLevel_; }
    // Whether result `index` may be shown: a loss at once; a win once the advanced position is on
    // disk (or its write has failed, which the store reports), so a kill cannot take back a win
    // that was shown.
    bool IsSaved(std::size_t index) const;

private:
    void Attach(GameController& game);
    void Detach();
    void OnLevelFinished(const Vornkit::Assembly::LevelManagement::LevelFinishedSignal& signal);

    Platform::Engine& engine_;
    Platform::Ref<GameController> game_;
    std::weak_ptr<Platform::SignalBus> bus_;
    Platform::SignalSubscription subscription_;
    Platform::Ref<Vornkit::Assembly::LevelManagement::AbstractLevel> watched_;
    double levelSince_ = 0.0;
    bool started_ = false;
    bool awaitingNextLevel_ = false;
    std::vector<LevelResult> results_;
    // For each result, the store's flush count at its finish, then, after the frame in which the
    // first flush since the finish was asked for (a win's advance saves twice in that frame), the
    // count at that frame's end: the flushes that must be settled before the result is shown.
    struct SaveWatch {
        std::uint64_t flushesAtFinish = 0;
        std::uint64_t flushesOfTheSave = 0;
    };
    void WatchSaves();
    std::vector<SaveWatch> saves_;
    // The results before this one know the flushes of their save.
    std::size_t savesWatched_ = 0;
};

} // namespace Tossmark::App
