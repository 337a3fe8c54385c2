/*
 * Keeps the player's place in the level order in the key-value store, and opens and closes level
 * scenes. A load passes through StartLoad, which binds the level's identity into the new scene, to
 * RunLoad, a routine that waits for the scene, finds the level by its instance id and hands it to
 * the callback. The steps share two lists: an id is pending until its scene operation ends, and
 * the level found then joins the loaded ones. OnCreate has to run before the position is used,
 * because it reads the stored values.
 */
#include "library/level_management/AbstractLevelManagementController.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "library/debug/DebugTools.h"
#include "library/level_management/AbstractProgressionHandler.h"
#include "library/level_management/LevelInstanceId.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneOperation.h"
#include "platform/di/Injector.h"
#include "platform/di/SceneLoader.h"
#include "platform/promise/Promises.h"
#include "platform/storage/KeyValueStore.h"

namespace Vornkit::Assembly::LevelManagement {

using Miscellaneous::Debug::DebugTools;
using Platform::Promise;
using Platform::Ref;
using Platform::RoutineId;

void AbstractLevelManagementController::Inject(Platform::Injector& injector) {
    injector.Field(sceneLoader_).Field(levelManagementSettings_).Field(abstractProgressionHandler_);
}

// The stored values come from outside (an old or edited file): a negative index or a progression
// below 1 is reported and replaced, so that no level -5 is ever shown. An index past the end of the
// list is corrected by the lookup, which knows the list.
void AbstractLevelManagementController::OnCreate() {
    Platform::KeyValueStore& store = Store();
    // An absent key gives the starting position, index 0 and progression 1.
    levelIndex_ = store.GetInt(LevelIndexKey, 0);
    levelProgression_ = store.GetInt(LevelProgressionKey, 1);
    if (levelIndex_ < 0) {
        DebugTools::LogWarning(*this,
                               fmt::format("The stored level index {} is out of range; starting at 0", levelIndex_));
        levelIndex_ = 0;
    }
    if (levelProgression_ < 1) {
        DebugTools::LogWarning(
            *this, fmt::format("The stored level progression {} is out of range; starting at 1", levelProgression_));
        levelProgression_ = 1;
    }
}

// Saves a last time. An error from the store is logged here instead of passing into the code that
// is destroying the component.
void AbstractLevelManagementController::OnDestroy() {
    try {
        Save();
    } catch (const std::exception& error) {
        DebugTools::LogError(*this, std::string("Saving the level position failed: ") + error.what());
    }
}

Platform::KeyValueStore& AbstractLevelManagementController::Store() const {
    return Platform::KeyValueStore::Of(GetEngine());
}

// --- position ------------------------------------------------------------------------------------

void AbstractLevelManagementController::SetLevelIndex(int index) {
    levelIndex_ = index;
    // Saved on each change, so the position does not depend on OnDestroy being reached.
    Save();
}

void AbstractLevelManagementController::SetLevelProgression(int levelProgression) {
    // Progression counts from 1: 0 and -3 both become 1, while 4 stays 4.
    levelProgression_ = std::max(1, levelProgression);
    Save();
}

// Writes both values and then flushes once, so index and progression go out together. The override
// check is made in Save, not here.
void AbstractLevelManagementController::OnSave() {
    Platform::KeyValueStore& store = Store();
    store.SetInt(LevelIndexKey, levelIndex_);
    store.SetInt(LevelProgressionKey, levelProgression_);
    store.Flush();
}

// While an override level is set nothing is written, so playing it leaves the player's stored
// position as it was; the values in memory may still change.
void AbstractLevelManagementController::Save() {
    if (!isOverrideLevelSet_) OnSave();
}

// --- loading -------------------------------------------------------------------------------------

RoutineId AbstractLevelManagementController::LoadCurrentLevel(LevelCallback callback,
                                                              ProgressCallback progressCallback) {
    return LoadLevel(levelIndex_, std::move(callback), std::move(progressCallback));
}

Promise<Ref<AbstractLevel>> AbstractLevelManagementController::LoadCurrentLevel(ProgressCallback progressCallback) {
    return LoadLevel<AbstractLevel>(levelIndex_, std::move(progressCallback));
}

RoutineId AbstractLevelManagementController::LoadLevel(int index, LevelCallback callback,
                                                       ProgressCallback progressCallback) {
    return LoadLevel(LevelToLoad(index), std::move(callback), std::move(progressCallback));
}

LevelWrapper AbstractLevelManagementController::LevelToLoad(int index) {
    Platform::SceneManager::Of(GetEngine()).BeginLoad();
    return GetLevelAtIndex(index);
}

Promise<Ref<AbstractLevel>> AbstractLevelManagementController::LoadLevel(int index, ProgressCallback progressCallback) {
    return LoadLevel<AbstractLevel>(index, std::move(progressCallback));
}

RoutineId AbstractLevelManagementController::LoadLevel(const LevelWrapper& level, LevelCallback callback,
                                                       ProgressCallback progressCallback) {
    // The failure callback is empty, so a caller of this form learns of a failed load from the log
    // only.
    return StartLoad(level, std::move(callback), std::move(progressCallback), {});
}

// Tests each candidate against the loads still running and the levels already loaded, since a
// level is in only one of the two lists at a time.
std::string AbstractLevelManagementController::UniqueInstanceId(const std::string& levelName) const {
    const std::string id = LevelInstanceId::Make(levelName, GetEngine().GetTime().GameTime());
    const auto inUse = [this](const std::string& candidate) {
        if (std::find(pendingInstanceIds_.begin(), pendingInstanceIds_.end(), candidate) != pendingInstanceIds_.end()) {
            return true;
        }
        // A destroyed level can still have an entry here; its empty reference is skipped before
        // the id is read.
        return std::any_of(loadedLevels_.begin(), loadedLevels_.end(), [&](const Ref<AbstractLevel>& level) {
            return level && level->LevelInstanceId() == candidate;
        });
    };
    // The same level loaded twice within one frame would share an id and neither load could tell
    // its level from the other's.
    std::string unique = id;
    // Numbering starts at 2, as the plain id is the first copy: if "Level05 12" is taken, the next
    // load gets "Level05 12 (2)" and the one after it "Level05 12 (3)".
    for (int copy = 2; inUse(unique); ++copy) unique = id + " (" + std::to_string(copy) + ")";
    return unique;
}

RoutineId AbstractLevelManagementController::StartLoad(const LevelWrapper& level, LevelCallback callback,
                                                       ProgressCallback progressCallback,
                                                       FailureCallback failureCallback) {
    const std::string instanceId = UniqueInstanceId(level.LevelName());
    DebugTools::Log(*this, "Loading level " + level.LevelName() + " (scene name = \"" + level.SceneName() +
                               "\"). Assigned name in scene = \"" + instanceId + "\".");

    // Everything is captured by value because `level` may be a temporary that ends with the
    // calling expression, while the loader may run the bindings later. Index and progression are
    // the controller's position as it stands now, so a later change does not reach this level.
    auto bindings = [instanceId, name = level.LevelName(), index = levelIndex_, progression = levelProgression_,
                     generated = level.GeneratedLevel()](Platform::DiContainer& container) {
        container.Bind<std::string>().WithId("Id").FromInstance(instanceId);
        container.Bind<std::string>().WithId("Name").FromInstance(name);
        container.Bind<int>().WithId("LevelIndex").FromInstance(index);
        container.Bind<int>().WithId("LevelProgression").FromInstance(progression);
        // A level without a generated description leaves the type unbound here instead of binding
        // it to null.
        if (generated) container.Bind<AbstractGeneratedLevel>().FromInstance(generated);
    };
    auto load = sceneLoader_->LoadSceneAsync(level.SceneName(), std::move(bindings));
    // Added only after LoadSceneAsync has returned: if that throws, no id is left behind without a
    // routine to remove it.
    pendingInstanceIds_.push_back(instanceId);
    return StartRoutine(RunLoad(std::move(load), instanceId, std::move(callback), std::move(progressCallback),
                                std::move(failureCallback)));
}

// The parameters are values because the coroutine goes on after StartLoad has returned, when
// references to its locals would dangle.
Platform::Routine AbstractLevelManagementController::RunLoad(std::shared_ptr<Platform::SceneOperation> load,
                                                             std::string instanceId, LevelCallback callback,
                                                             ProgressCallback progressCallback,
                                                             FailureCallback failureCallback) {
    while (!load->IsDone()) {
        // Progress is reported once per frame while the load is unfinished. No closing value
        // follows, and a load that is already done reports none, so completion has to be taken
        // from the callback.
        if (progressCallback) progressCallback(load->Progress());
        co_await Platform::NextFrame{};
    }
    // Released on success and failure alike, before any exit from the routine. The id is sure to
    // be in the list, since StartLoad adds it before starting the routine and this is the one
    // place that removes it.
    pendingInstanceIds_.erase(std::find(pendingInstanceIds_.begin(), pendingInstanceIds_.end(), instanceId));
    if (load->Failed()) {
        // The scene manager has logged why.
        Fail(failureCallback, load->Error(), false);
        co_return;
    }
    AbstractLevel* level = nullptr;
    try {
        level = &FindLoadedLevel(*load, instanceId);
    } catch (...) {
        // Nobody could unload a scene whose level is not listed.
        CloseScene(load->GetScene());
        Fail(failureCallback, std::current_exception(), true);
        co_return;
    }
    // Listed before the callback runs, so the callback can already unload the level.
    loadedLevels_.emplace_back(level);
    if (!callback) co_return;
    try {
        callback(*level);
    } catch (...) {
        // A throwing callback does not undo the load: the level stays open and listed, even though
        // the failure callback runs as well.
        Fail(failureCallback, std::current_exception(), true);
    }
}

// The search is not given the new scene, so other open levels can turn up in it; the instance id
// tells them apart.
AbstractLevel& AbstractLevelManagementController::FindLoadedLevel(const Platform::SceneOperation& load,
                                                                  const std::string& instanceId) const {
    std::vector<AbstractLevel*> levels;
    Platform::SceneManager::Of(GetEngine()).FindComponents(levels, true);
    AbstractLevel* found = nullptr;
    int count = 0;
    for (AbstractLevel* level : levels) {
        if (level->LevelInstanceId() != instanceId) continue;
        found = level;
        ++count;
    }
    // Zero means that no level received this load's id; two or more mean that several level
    // components were given the same bindings. Neither leaves one level to return, so the load is
    // failed.
    if (count != 1) {
        throw std::runtime_error("Scene \"" + load.SceneName() + "\" holds " + std::to_string(count) +
                                 " levels with the instance id \"" + instanceId + "\" (expected exactly one)");
    }
    return *found;
}

// The pointer is compared with the open scenes before it is dereferenced, so a null or already
// closed scene is left alone.
void AbstractLevelManagementController::CloseScene(Platform::Scene* scene) const {
    const auto& scenes = GetEngine().Scenes();
    const bool open = std::any_of(scenes.begin(), scenes.end(), [&](const auto& s) { return s.get() == scene; });
    if (open) Platform::SceneManager::Of(GetEngine()).UnloadSceneAsync(*scene);
}

// `log` is false when the scene manager has already reported the error, and true for errors raised
// by the search or the callback, which it knows nothing of.
void AbstractLevelManagementController::Fail(const FailureCallback& failureCallback, std::exception_ptr error,
                                             bool log) const {
    if (log) DebugTools::LogError(*this, "Loading a level failed: " + Platform::Promises::ExceptionMessage(error));
    if (failureCallback) failureCallback(std::move(error));
}

void AbstractLevelManagementController::ThrowNotA(const AbstractLevel& level, const std::type_info& wanted) {
    throw std::runtime_error("Level \"" + level.LevelInstanceId() + "\" is a " + level.TypeName() + ", not a " +
                             Platform::ShortTypeName(wanted));
}

// An empty list and a first entry whose level was destroyed both count as no level; later entries
// are not tried.
AbstractLevel& AbstractLevelManagementController::FirstLoadedLevel() const {
    if (loadedLevels_.empty() || !loadedLevels_.front()) throw std::out_of_range("No level is loaded");
    return *loadedLevels_.front();
}

// --- unloading -----------------------------------------------------------------------------------

Promise<void> AbstractLevelManagementController::UnloadLevel(const Ref<AbstractLevel>& level) {
    AbstractLevel* alive = level.Get();
    if (alive == nullptr) {
        // A level that is already destroyed counts as unloaded. Dead entries are picked by being
        // empty, so all of them go at once, not just the one asked for.
        std::erase_if(loadedLevels_, [](const Ref<AbstractLevel>& entry) { return !entry; });
        return Promise<void>::Resolved();
    }
    DebugTools::Log(*this, "Unloading level " + alive->LevelInstanceId());
    // Taken off the list before the unload starts, so FirstLoadedLevel does not hand out a level
    // on its way out.
    std::erase(loadedLevels_, level);
    auto unload = Platform::SceneManager::Of(GetEngine()).UnloadSceneOf(alive->Owner());
    Promise<void> unloaded;
    unload->Completed().Subscribe([unloaded](Platform::SceneOperation&) { unloaded.Resolve(); });
    return unloaded;
}

// Unloads one level after another: with A and B loaded, B's unload starts once A's has completed.
// With none loaded the promise is already resolved.
Promise<void> AbstractLevelManagementController::UnloadAllLevels() {
    Promise<void> chain = Promise<void>::Resolved();
    const Ref<AbstractLevelManagementController> self(this);
    // Walks a copy, because UnloadLevel erases from loadedLevels_ and would otherwise invalidate
    // the loop's iterators.
    for (const Ref<AbstractLevel>& level : std::vector<Ref<AbstractLevel>>(loadedLevels_)) {
        chain = chain.Then([self, level] {
            // A step may run after the controller has been destroyed, so the chain holds a Ref and
            // checks it before each unload.
            if (!self) throw std::logic_error("UnloadAllLevels: the level management controller is gone");
            return self->UnloadLevel(level);
        });
    }
    return chain;
}

// --- advancing and clearing ----------------------------------------------------------------------

void AbstractLevelManagementController::Clear() {
    // With an override level set, the position in memory is kept too, not only the stored one.
    if (isOverrideLevelSet_) return;
    Platform::KeyValueStore& store = Store();
    levelIndex_ = 0;
    store.SetInt(LevelIndexKey, 0);
    levelProgression_ = 1;
    store.SetInt(LevelProgressionKey, 1);
    store.Flush();
    // The prefix is fixed, whatever the controller's class.
    GetEngine().GetLog().Info("[LevelController] Cleared level to 0, level progression to 1.");
}

// Levels call this on start and finish, ahead of their own signals; when the handler is gone the
// exception stops the level before it fires LevelStartSignal or LevelFinishedSignal.
void AbstractLevelManagementController::TriggerProgressionEvent(AbstractLevel& level,
                                                                Platform::ProgressionStatus status) {
    auto* handler = abstractProgressionHandler_.Get();
    if (handler == nullptr) throw std::logic_error("TriggerProgressionEvent: the progression handler is gone");
    handler->OnLevelProgression(level, status);
}

} // namespace Vornkit::Assembly::LevelManagement
