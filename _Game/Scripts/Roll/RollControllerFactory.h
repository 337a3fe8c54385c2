#pragma once

#include <memory>

#include "_Game/Scripts/Roll/RollController.h"
#include "platform/di/Injectable.h"

namespace Tossmark {

// Makes rolls from Settings.rollPrefab through the level's container, so that each roll's own
// context (RollInstaller) is a child of the level's. Bound once per level.
class RollController::Factory : public Platform::Injectable {
public:
    // Builds a roll under the level's runtime root, puts it at `startPosition` (world), moves it
    // under `parent` keeping that position (it stays under the runtime root when `parent` is null)
    // and sets its thrower. Throws what instantiating throws (a missing or bad template) and
    // std::runtime_error when the template's root has no RollController.
    RollController& Create(const Platform::Vector3& startPosition, Platform::Transform* parent,
                           Platform::Ref<AbstractPlayerController> playerController);

    // The level's scene loader, Settings and the level.
    void Inject(Platform::Injector& injector) override;

private:
    std::shared_ptr<Platform::SceneLoader> sceneLoader_;
    std::shared_ptr<Settings> settings_;
    Platform::Ref<Vornkit::Assembly::LevelManagement::AbstractLevel> levelController_;
};

} // namespace Tossmark
