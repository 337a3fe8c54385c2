#pragma once
// The level management controller's base.
//
// Sections: position | loading | unloading | advancing and clearing | for subclasses

#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "library/level_management/AbstractLevel.h"
#include "library/level_management/LevelManagementSettings.h"
#include "library/level_management/LevelWrapper.h"
#include "library/level_management/LevelWrapperEnumerator.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/di/DiContainer.h"
#include "platform/di/Injectable.h"
#include "platform/promise/Promise.h"
#include "platform/services/ProgressionStatus.h"

namespace Platform {
class KeyValueStore;
class Scene;
class SceneLoader;
class SceneOperation;
} // namespace Platform

namespace Vornkit::NonAssembly::LevelManagement::Controller {
class AbstractProgressionHandler;
}

namespace Vornkit::Assembly::LevelManagement {

// Owns the player's position in the level list (LevelIndex, LevelProgression), persists it in the
// key-value store, opens the current level's scene next to the open ones with the level's own
// context (a child of the one that injected this controller), hands the loaded level back, unloads
// levels and advances the position. It never starts or finishes levels: the levels do.
//
// The position is read from the store when the controller is created and saved after every change
// and when it is destroyed, unless an override level is set (then nothing is saved).
class AbstractLevelManagementController : public Platform::Component, public Platform::Injectable {
public:
    using LevelCallback = std::function<void(AbstractLevel&)>;
    using ProgressCallback = std::function<void(float)>;

    static constexpr const char* AssetMenu = "Level Management";
    static constexpr const char* LevelIndexKey = "Level Index";
    static constexpr const char* LevelProgressionKey = "Level Progression";

    // The scene loader, the level list settings and the progression handler.
    void Inject(Platform::Injector& injector) override;
    // Reads "Level Index" (0 when absent) and "Level Progression" (1 when absent), unvalidated.
    void OnCreate() override;
    // Saves the position (a store failure is logged, not thrown).
    void OnDestroy() override;

    // --- position --------------------------------------------------------------------------------

    int LevelIndex() const { return levelIndex_; }
    // Stores the index and saves; subclasses may correct it first.
    virtual void SetLevelIndex(int index);
    int LevelProgression() const { return levelProgression_; }
    // Stores the value, but at least 1, and saves.
    void SetLevelProgression(int levelProgression);
    bool IsOverrideLevelSet() const { return isOverrideLevelSet_; }

    // --- loading ---------------------------------------------------------------------------------
    // A load opens the entry's scene with the bindings "Id" (a new level instance id), "Name" (the
    // entry's level name), "LevelIndex", "LevelProgression" (as they are now) and, for a generated
    // level, its AbstractGeneratedLevel. From the frame of the call on, once per frame, it reports
    // the scene load's progress; once the scene is open it takes the one AbstractLevel of the open
    // scenes with that id, appends it to LoadedLevels and hands it over.
    //
    // Failures: an empty list (or another lookup failure) throws from the callback forms and
    // rejects the promise forms at once. A scene that fails to load (a bad file, an unknown
    // component), or that does not hold exactly one level with the id (it is closed again), adds
    // nothing, calls no callback and rejects the promise forms; a level that is not a T also
    // rejects them (it stays loaded and listed). Every failure is logged as an error.

    // Loads the current level (LevelIndex); returns the load task's routine.
    Platform::RoutineId LoadCurrentLevel(LevelCallback callback, ProgressCallback progressCallback);
    Platform::Promise<Platform::Ref<AbstractLevel>> LoadCurrentLevel(ProgressCallback progressCallback = {});
    template <typename T>
    Platform::Promise<Platform::Ref<T>> LoadCurrentLevel(ProgressCallback progressCallback = {}) {
        return LoadLevel<T>(levelIndex_, std::move(progressCallback));
    }
    // Loads the entry GetLevelAtIndex(index) gives. The data files are read again first
    // (SceneManager::BeginLoad), so a level list changed on disk chooses the entry.
    Platform::RoutineId LoadLevel(int index, LevelCallback callback, ProgressCallback progressCallback);
    Platform::Promise<Platform::Ref<AbstractLevel>> LoadLevel(int index, ProgressCallback progressCallback = {});
    template <typename T>
    Platform::Promise<Platform::Ref<T>> LoadLevel(int index, ProgressCallback progressCallback = {});

    // The levels loaded, in load order (an entry reads null once its level is gone otherwise).
    const std::vector<Platform::Ref<AbstractLevel>>& LoadedLevels() const { return loadedLevels_; }
    // The first loaded level; std::out_of_range when none is loaded.
    AbstractLevel& FirstLoadedLevel() const;
    // The loaded level at `index` as a T; null for an empty slot. std::out_of_range for an index
    // outside LoadedLevels, std::bad_cast for a level that is not a T.
    template <typename T>
    Platform::Ref<T> GetLoadedLevel(int index) const;

    // --- unloading -------------------------------------------------------------------------------

    // Logs the unload, removes the level from LoadedLevels at once and closes its scene; resolves
    // once the scene is gone. A level that is already gone is dropped from the list and resolves.
    Platform::Promise<void> UnloadLevel(const Platform::Ref<AbstractLevel>& level);
    // Unloads the levels loaded at the call, one after another; resolves after the last (at once
    // when none is loaded).
    Platform::Promise<void> UnloadAllLevels();

    // --- advancing and clearing --------------------------------------------------------------------

    // The entries that would be played from the current level on.
    virtual LevelWrapperEnumerator GetLevelWrapperEnumeratorFromCurrent() = 0;
    // Advances the position after a level has been played.
    virtual void IncreaseLevel() = 0;
    // Unless an override level is set: LevelIndex 0 and LevelProgression 1, written and flushed.
    // The level order's seed is left as it is.
    void Clear();
    // Passes the level's progression status to the progression handler.
    void TriggerProgressionEvent(AbstractLevel& level, Platform::ProgressionStatus status);

protected:
    // --- for subclasses --------------------------------------------------------------------------

    // The entry to load for `index`.
    virtual LevelWrapper GetLevelAtIndex(int index) = 0;
    // Writes the position to the store and flushes it.
    virtual void OnSave();
    // OnSave() unless an override level is set.
    void Save();

    Platform::RoutineId LoadLevel(const LevelWrapper& level, LevelCallback callback, ProgressCallback progressCallback);
    template <typename T>
    Platform::Promise<Platform::Ref<T>> LoadLevel(const LevelWrapper& level);

    LevelManagementSettings& GetLevelManagementSettings() const { return *levelManagementSettings_; }
    Platform::KeyValueStore& Store() const;

    int levelIndex_ = 0;
    int levelProgression_ = 1;
    bool isOverrideLevelSet_ = false;

private:
    using FailureCallback = std::function<void(std::exception_ptr)>;
    using LoadStarter = std::function<void(LevelCallback, FailureCallback)>;

    // GetLevelAtIndex(index) for a load about to start, after the data files are read again.
    LevelWrapper LevelToLoad(int index);
    Platform::RoutineId StartLoad(const LevelWrapper& level, LevelCallback callback, ProgressCallback progressCallback,
                                  FailureCallback failureCallback);
    Platform::Routine RunLoad(std::shared_ptr<Platform::SceneOperation> load, std::string instanceId,
                              LevelCallback callback, ProgressCallback progressCallback,
                              FailureCallback failureCallback);
    AbstractLevel& FindLoadedLevel(const Platform::SceneOperation& load, const std::string& instanceId) const;
    void CloseScene(Platform::Scene* scene) const;
    std::string UniqueInstanceId(const std::string& levelName) const;
    void Fail(const FailureCallback& failureCallback, std::exception_ptr error, bool log) const;

    template <typename T>
    static Platform::Promise<Platform::Ref<T>> LoadAs(const LoadStarter& start);
    [[noreturn]] static void ThrowNotA(const AbstractLevel& level, const std::type_info& wanted);

    std::shared_ptr<Platform::SceneLoader> sceneLoader_;
    std::shared_ptr<LevelManagementSettings> levelManagementSettings_;
    Platform::Ref<NonAssembly::LevelManagement::Controller::AbstractProgressionHandler> abstractProgressionHandler_;
    std::vector<Platform::Ref<AbstractLevel>> loadedLevels_;
    std::vector<std::string> pendingInstanceIds_;
};

template <typename T>
Platform::Promise<Platform::Ref<T>> AbstractLevelManagementController::LoadAs(const LoadStarter& start) {
    static_assert(std::is_base_of_v<AbstractLevel, T>, "levels derive from AbstractLevel");
    Platform::Promise<Platform::Ref<T>> promise;
    try {
        start(
            [promise](AbstractLevel& level) {
                Platform::Ref<T> typed = Platform::Ref<AbstractLevel>(level).template As<T>();
                if (!typed) ThrowNotA(level, typeid(T)); // reaches the failure callback below
                promise.Resolve(typed);
            },
            [promise](std::exception_ptr error) { promise.Reject(std::move(error)); });
    } catch (...) {
        promise.Reject(std::current_exception());
    }
    return promise;
}

template <typename T>
Platform::Promise<Platform::Ref<T>> AbstractLevelManagementController::LoadLevel(int index,
                                                                                 ProgressCallback progressCallback) {
    return LoadAs<T>([this, index, &progressCallback](LevelCallback done, FailureCallback failed) {
        StartLoad(LevelToLoad(index), std::move(done), std::move(progressCallback), std::move(failed));
    });
}

template <typename T>
Platform::Promise<Platform::Ref<T>> AbstractLevelManagementController::LoadLevel(const LevelWrapper& level) {
    return LoadAs<T>([this, &level](LevelCallback done, FailureCallback failed) {
        StartLoad(level, std::move(done), {}, std::move(failed));
    });
}

template <typename T>
Platform::Ref<T> AbstractLevelManagementController::GetLoadedLevel(int index) const {
    if (index < 0 || index >= static_cast<int>(loadedLevels_.size())) {
        throw std::out_of_range("GetLoadedLevel: no loaded level at index " + std::to_string(index));
    }
    const Platform::Ref<AbstractLevel>& level = loadedLevels_[static_cast<std::size_t>(index)];
    if (!level) return {};
    Platform::Ref<T> typed = level.template As<T>();
    if (!typed) throw std::bad_cast();
    return typed;
}

} // namespace Vornkit::Assembly::LevelManagement
