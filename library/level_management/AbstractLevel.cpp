/*
 * Takes a level through its start and finish. Injection supplies the identity and the services;
 * StartLevel and FinishLevel then set the active flag, report to the level management controller
 * and announce the step on the signal bus. Starting does all of this within the call, while
 * finishing reports and announces only after the subclass's promise has resolved. Injection has to
 * come before either, since both use the injected bus and controller.
 */
#include "library/level_management/AbstractLevel.h"

#include <stdexcept>

#include <fmt/format.h>

#include "library/level_management/AbstractLevelManagementController.h"
#include "library/level_management/LevelActivatedSignal.h"
#include "library/level_management/LevelFinishedSignal.h"
#include "library/level_management/LevelResetSignal.h"
#include "library/level_management/LevelStartSignal.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/di/Injector.h"
#include "platform/di/SignalBus.h"

namespace Vornkit::Assembly::LevelManagement {

// The ids must match those that StartLoad binds for the scene; "Id" is also what the controller
// searches by once the scene is open.
void AbstractLevel::Inject(Platform::Injector& injector) {
    injector.Field(levelIndex_, "LevelIndex").Field(levelProgression_, "LevelProgression");
    injector.Optional(cameraPosition_);
    injector.Field(levelInstanceId_, "Id").Field(levelName_, "Name");
    injector.Field(signalBus_).Field(levelManagementController_);
}

Platform::Transform& AbstractLevel::RootTransform() const {
    Platform::SceneObject* root = &Owner();
    while (root->Parent() != nullptr) root = root->Parent();
    return root->GetTransform();
}

Platform::Vector3 AbstractLevel::CameraPosition() const {
    const Platform::Transform* camera = cameraPosition_.Get();
    if (camera == nullptr) throw std::logic_error("Level '" + levelName_ + "' has no camera position");
    return camera->Position();
}

// The width pads but does not cut: progression 1234 gives i_1234_Level05.
std::string AbstractLevel::LevelNameAndProgressionFormatted() const {
    return fmt::format("i_{:03}_{}", levelProgression_, levelName_);
}

Platform::Transform& AbstractLevel::RuntimeGeneratedRootTransform() {
    // An object that is being destroyed is not reused, neither from the cache nor from the
    // children below, so new objects are not parented to one about to go.
    if (Platform::Transform* root = runtimeGeneratedRootTransform_.Get(); root != nullptr && !root->IsDestroying()) {
        return *root;
    }
    Platform::SceneObject& levelRoot = RootTransform().Owner();
    // A level scene may author the object itself (so that its place is visible in the file).
    for (const auto& child : levelRoot.Children()) {
        if (child->Name() == kRuntimeGeneratedName && !child->IsDestroying()) {
            runtimeGeneratedRootTransform_ = Platform::Ref<Platform::Transform>(child->GetTransform());
            return child->GetTransform();
        }
    }
    Platform::SceneObject& object = GetScene().CreateObject(kRuntimeGeneratedName, &levelRoot);
    // A made object sits at the level root's origin; an authored one keeps its own place.
    object.GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    runtimeGeneratedRootTransform_ = Platform::Ref<Platform::Transform>(object.GetTransform());
    return object.GetTransform();
}

Platform::SignalBus& AbstractLevel::Signals() const { return *signalBus_; }

AbstractLevelManagementController& AbstractLevel::LevelManagementController() const {
    AbstractLevelManagementController* controller = levelManagementController_.Get();
    if (controller == nullptr)
        throw std::logic_error("Level '" + levelName_ + "': the level management controller is gone");
    return *controller;
}

// The flag is stored first, so a listener that asks IsActivated gets the new value.
void AbstractLevel::SetActivated(bool isActivated) {
    isActivated_ = isActivated;
    signalBus_->TryFire(LevelActivatedSignal(isActivated));
}

// Listeners can rely on the order: activation, progression report, start signal. If the controller
// is gone, the report throws and LevelStartSignal is not fired.
void AbstractLevel::StartLevel() {
    SetActivated(true);
    LevelManagementController().TriggerProgressionEvent(*this, Platform::ProgressionStatus::Start);
    signalBus_->TryFire(LevelStartSignal{});
}

void AbstractLevel::FinishLevel(bool success) {
    SetActivated(false);
    // The finishing work can outlast the level, so the callback holds a Ref and looks the level up
    // again; a raw `this` could dangle.
    const Platform::Ref<AbstractLevel> self(this);
    OnFinishLevel(success)
        .Then([self, success] {
            AbstractLevel* level = self.Get();
            if (level == nullptr) throw std::logic_error("A level was destroyed before it finished");
            // Reported before the signal below, so the progression handler has had the result by
            // the time listeners hear that the level finished.
            level->LevelManagementController().TriggerProgressionEvent(
                *level, success ? Platform::ProgressionStatus::Complete : Platform::ProgressionStatus::Fail);
            level->signalBus_->TryFire(LevelFinishedSignal(self, success));
        })
        .Done();
}

void AbstractLevel::ResetToDefault() { signalBus_->TryFire(LevelResetSignal{}); }

Platform::Promise<void> AbstractLevel::OnFinishLevel(bool /*success*/) { return Platform::Promise<void>::Resolved(); }

} // namespace Vornkit::Assembly::LevelManagement
