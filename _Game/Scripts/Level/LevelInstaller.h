#pragma once

#include "platform/di/Installer.h"

namespace Tossmark {

// The context of one loaded level (on the level scene's root):
//   - the level signals LevelStartSignal, LevelResetSignal and LevelActivatedSignal, each with
//     optional subscribers, and PlayerFinishSignal with the bus's default handling;
//   - RollController::Factory, one per level, so that rolls are made through the level's context;
//   - what the level's scene provides for injection: the TableView found in the level's hierarchy,
//     and the LevelController on the scene's root, served also as AbstractLevel (the rolls and
//     their states take the level by its base), both as the one component found there.
// Everything else a level needs (Settings, the camera, feedback, input, level management) comes
// from the game scene's context above it.
//
// Scene data: {"type": "LevelInstaller"} (no fields).
class LevelInstaller final : public Platform::Installer {
public:
    void InstallBindings(Platform::DiContainer& container) override;
};

} // namespace Tossmark
