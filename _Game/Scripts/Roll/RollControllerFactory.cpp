/*
 * Turns the roll template named in Settings into a placed roll with a known thrower. Inject has to
 * fill the three fields before Create can run, and the caller gets the roll back ready to be
 * thrown.
 */
#include "_Game/Scripts/Roll/RollControllerFactory.h"

#include <stdexcept>

#include "_Game/Scripts/Settings/Settings.h"
#include "library/level_management/AbstractLevel.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/di/DiContainer.h"
#include "platform/di/SceneLoader.h"

namespace Tossmark {

void RollController::Factory::Inject(Platform::Injector& injector) {
    injector.Field(sceneLoader_).Field(settings_).Field(levelController_);
}

RollController& RollController::Factory::Create(const Platform::Vector3& startPosition, Platform::Transform* parent,
                                                Platform::Ref<AbstractPlayerController> playerController) {
    if (!levelController_) throw std::logic_error("RollController::Factory: its level is gone");
    Platform::SceneObject& made =
        sceneLoader_->Instantiate(settings_->rollPrefab, &levelController_->RuntimeGeneratedRootTransform().Owner());
    auto* roll = made.GetComponent<RollController>();
    if (roll == nullptr) {
        // The copy already exists at this point, so it is destroyed before the exception leaves;
        // otherwise it would stay behind under the runtime root.
        made.GetEngine().Destroy(made);
        throw std::runtime_error("Template '" + settings_->rollPrefab + "' has no RollController on its root");
    }
    roll->GetTransform().SetPosition(startPosition);
    // The world position is set first and the reparenting keeps it, so the parent's own position
    // does not shift the roll.
    if (parent != nullptr) roll->GetTransform().SetParent(parent, true);
    roll->SetOwnerPlayer(std::move(playerController));
    return *roll;
}

} // namespace Tossmark
