#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "platform/core/EngineSystem.h"
#include "platform/render/AnimatorController.h"

namespace Platform {

class Engine;

// Reads animator controllers from the application's data folder once and hands out the shared copy.
class AnimatorControllerLibrary final : public EngineSystem {
public:
    explicit AnimatorControllerLibrary(Engine& engine) : engine_(engine) {}
    static AnimatorControllerLibrary& Of(Engine& engine);

    // The controller at a data path ("_Game/Animations/Character.json"). Throws std::invalid_argument
    // for an unsafe path and DataFileError (naming the path) for a missing or bad file.
    std::shared_ptr<const AnimatorController> Get(const std::string& dataPath);

private:
    Engine& engine_;
    std::unordered_map<std::string, std::shared_ptr<const AnimatorController>> controllers_;
};

} // namespace Platform
