#pragma once

#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/di/Injectable.h"
#include "platform/math/Vector.h"
#include "platform/promise/Promise.h"

namespace Platform {
class SignalBus;
class Transform;
} // namespace Platform

namespace Vornkit::Assembly::LevelManagement {

class AbstractLevelManagementController;

// The one level component of a level scene: the level's identity (bound by the load that opened
// it), its camera position, a root for objects made while it runs, and its start and finish
// protocol, which reports progression and announces itself on the signal bus. Every level signal
// is fired in the tolerant way: a context that does not declare it ignores it.
//
// Injected: "LevelIndex", "LevelProgression", "Id", "Name", the signal bus, the level management
// controller, and optionally a Transform to use as the camera position. Subclasses that add
// injections override Inject and call this one first.
class AbstractLevel : public Platform::Component, public Platform::Injectable {
public:
    void Inject(Platform::Injector& injector) override;

    // The position in the level order and the count of levels reached when it was loaded.
    int LevelIndex() const { return levelIndex_; }
    int LevelProgression() const { return levelProgression_; }
    // Unique per load ("<level name> <game time>").
    const std::string& LevelInstanceId() const { return levelInstanceId_; }
    const std::string& LevelName() const { return levelName_; }

    bool IsActivated() const { return isActivated_; }
    void SetIsActivated(bool isActivated) { SetActivated(isActivated); }

    // The top transform of the hierarchy that holds this component (the level's root object).
    Platform::Transform& RootTransform() const;
    // The world position of the injected camera position. Throws std::logic_error when the level's
    // context provides none.
    virtual Platform::Vector3 CameraPosition() const;
    // "i_", the progression with at least three digits, "_", the level name: i_007_Level05.
    virtual std::string LevelNameAndProgressionFormatted() const;
    static constexpr const char* kRuntimeGeneratedName = "Runtime Generated";

    // The parent for objects made while the level runs: "Runtime Generated" under the root, so that
    // they go with the level's scene. On first use (and again after it was destroyed) a direct child
    // of the root of that name is taken when the scene has one, else it is made.
    Platform::Transform& RuntimeGeneratedRootTransform();

    // Activates the level, reports the progression status start, fires LevelStartSignal.
    virtual void StartLevel();
    // Deactivates the level at once; when OnFinishLevel's promise resolves, reports complete (won)
    // or fail (lost) and fires LevelFinishedSignal. The chain is ended: a failure in it (a level
    // destroyed before its finishing work ends included) goes to the unhandled-exception event.
    virtual void FinishLevel(bool success);
    // Fires LevelResetSignal; subclasses add the reset itself.
    virtual void ResetToDefault();

protected:
    // Stores the flag and fires LevelActivatedSignal with it.
    virtual void SetActivated(bool isActivated);
    // The subclass's finishing work; the base's is already done.
    virtual Platform::Promise<void> OnFinishLevel(bool success);

    Platform::SignalBus& Signals() const;
    AbstractLevelManagementController& LevelManagementController() const;

private:
    int levelIndex_ = 0;
    int levelProgression_ = 0;
    Platform::Ref<Platform::Transform> cameraPosition_;
    std::string levelInstanceId_;
    std::string levelName_;
    Platform::Ref<Platform::Transform> runtimeGeneratedRootTransform_;
    std::shared_ptr<Platform::SignalBus> signalBus_;
    Platform::Ref<AbstractLevelManagementController> levelManagementController_;
    bool isActivated_ = false;
};

} // namespace Vornkit::Assembly::LevelManagement
