/*
 * Follows the game through polling and one signal. AfterFrame finds the game controller,
 * subscribes to its scene's bus and notes when the current level began. The finish signal arrives
 * between those polls and adds a result together with a save watch at the same index. Later polls
 * fill in the watch, and IsSaved compares it with the store's settled flushes.
 */
#include "LevelResultRecorder.h"

#include <vector>

#include "_Game/Scripts/Game/GameController.h"
#include "_Game/Scripts/Level/LevelController.h"
#include "_Game/Scripts/Players/HumanPlayerController.h"
#include "library/level_management/AbstractLevel.h"
#include "library/level_management/LevelFinishedSignal.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/di/Context.h"
#include "platform/di/DiContainer.h"
#include "platform/di/SignalBus.h"
#include "platform/storage/KeyValueStore.h"

namespace Tossmark::App {

using Vornkit::Assembly::LevelManagement::AbstractLevel;
using Vornkit::Assembly::LevelManagement::LevelFinishedSignal;

namespace {

// The signal bus of the scene context that holds `game`.
std::shared_ptr<Platform::SignalBus> SceneBusOf(GameController& game) {
    for (const auto& root : game.Owner().GetScene().Roots()) {
        auto* context = root->GetComponent<Platform::Context>();
        if (context != nullptr && context->Container()) return context->Container()->TryResolve<Platform::SignalBus>();
    }
    return nullptr;
}

// Takes the first human player found under the level, and counts 0 when there is none.
int HumanMoneyIn(AbstractLevel& level) {
    auto* human = level.Owner().GetComponentInChildren<HumanPlayerController>();
    return human == nullptr ? 0 : human->Money();
}

} // namespace

// The subscribed lambda holds `this`, so it must leave the bus before the recorder is gone.
LevelResultRecorder::~LevelResultRecorder() { Detach(); }

void LevelResultRecorder::AfterFrame() {
    // Comes before the early returns below, so saves are followed even while no game or level can
    // be found.
    WatchSaves();
    if (!game_) {
        Detach();
        GameController* game = Platform::SceneManager::Of(engine_).FindComponent<GameController>();
        if (game == nullptr) return;
        Attach(*game);
    }
    AbstractLevel* level = game_->Level();
    if (level == nullptr) return;
    // A level seen for the first time is timed from now, and the clock restarts when it is
    // activated. Seen at 10 s, activated at 12.5 s and finished at 50 s, it counts 37.5 s.
    if (watched_.Get() != level) {
        watched_ = Platform::Ref<AbstractLevel>(level);
        levelSince_ = engine_.GetTime().GameTime();
        started_ = false;
        awaitingNextLevel_ = false;
    }
    if (!started_ && level->IsActivated()) {
        started_ = true;
        levelSince_ = engine_.GetTime().GameTime();
    }
}

void LevelResultRecorder::Attach(GameController& game) {
    auto bus = SceneBusOf(game);
    // Nothing has been stored yet, so game_ stays empty and the next AfterFrame tries again.
    if (!bus) return;
    game_ = Platform::Ref<GameController>(game);
    bus_ = bus;
    subscription_ =
        bus->Subscribe<LevelFinishedSignal>([this](const LevelFinishedSignal& signal) { OnLevelFinished(signal); });
}

void LevelResultRecorder::Detach() {
    // The bus belongs to the scene and may already be gone. The weak pointer then yields nothing,
    // and there is nothing to unsubscribe from.
    if (auto bus = bus_.lock(); bus && subscription_) bus->Unsubscribe(subscription_);
    bus_.reset();
    subscription_ = {};
    game_ = nullptr;
}

void LevelResultRecorder::OnLevelFinished(const LevelFinishedSignal& signal) {
    AbstractLevel* level = signal.Level().Get();
    LevelResult result;
    result.won = signal.Success();
    // A level that AfterFrame has not yet seen has no start time, so the two times cancel out and
    // it counts 0 s.
    result.gameSeconds =
        engine_.GetTime().GameTime() - (level == watched_.Get() ? levelSince_ : engine_.GetTime().GameTime());
    if (level != nullptr) {
        result.level = level->LevelProgression();
        result.humanMoney = HumanMoneyIn(*level);
    }
    results_.push_back(result);
    // Keeps saves_ as long as results_, since both are read with one index. The 0 means that the
    // flushes of this save are not known yet.
    saves_.push_back({Platform::KeyValueStore::Of(engine_).FlushesRequested(), 0});
    awaitingNextLevel_ = true;
}

void LevelResultRecorder::WatchSaves() {
    const std::uint64_t requested = Platform::KeyValueStore::Of(engine_).FlushesRequested();
    // If the count was 4 at the finish and two flushes were asked for in the frame, 6 is stored
    // and the result waits until 6 are settled. The loop stops at the first result with no newer
    // flush, so results are completed in order.
    for (; savesWatched_ < saves_.size() && requested > saves_[savesWatched_].flushesAtFinish; ++savesWatched_)
        saves_[savesWatched_].flushesOfTheSave = requested;
}

bool LevelResultRecorder::IsSaved(std::size_t index) const {
    // at() throws on an index out of range, which also covers the unchecked access to saves_
    // below.
    if (!results_.at(index).won) return true;
    const Platform::KeyValueStore& store = Platform::KeyValueStore::Of(engine_);
    const SaveWatch& watch = saves_[index];
    if (watch.flushesOfTheSave != 0 && store.FlushesSettled() >= watch.flushesOfTheSave) return true;
    // A game that saves nothing (an override level) has advanced by the next level's load.
    const bool nextLevelLoaded = index + 1 < results_.size() || !awaitingNextLevel_;
    // A later result proves that the next level was loaded. For the last result, the waiting flag
    // tells. A write in progress could still hold the advance, so it must end first.
    return nextLevelLoaded && !store.IsWriting();
}

} // namespace Tossmark::App
