#pragma once

#include <string>

#include "platform/di/Installer.h"

namespace Platform {
class FieldReader;
}

namespace Tossmark {

// Binds what the game scene's own objects provide for injection: the follow camera
// (CameraController), the main and gameplay screens, and the fade screen (the ScreenController of
// the object at `fadeScreen`, a path of object names in the scene, bound with the id
// GameController::FadeScreenId). In scene data:
//   {"type": "GameSceneInstaller", "fields": {"fadeScreen": "Game/Canvas/Fade Screen"}}
class GameSceneInstaller final : public Platform::Installer {
public:
    // "fadeScreen" (required).
    void ReadFields(Platform::FieldReader& fields);
    // Resolving the fade screen throws std::logic_error naming the path when there is no screen there.
    void InstallBindings(Platform::DiContainer& container) override;

private:
    std::string fadeScreenPath_;
};

} // namespace Tossmark
