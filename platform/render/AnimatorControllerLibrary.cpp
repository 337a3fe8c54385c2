/*
 * Turns a data path into a parsed animator controller, reading the file on the first request and
 * answering later ones from a map keyed by that path.
 */
#include "platform/render/AnimatorControllerLibrary.h"

#include "platform/core/Application.h"
#include "platform/core/DataPath.h"
#include "platform/core/Engine.h"
#include "platform/core/JsonFile.h"

namespace Platform {

AnimatorControllerLibrary& AnimatorControllerLibrary::Of(Engine& engine) {
    return engine.GetSystem<AnimatorControllerLibrary>();
}

std::shared_ptr<const AnimatorController> AnimatorControllerLibrary::Get(const std::string& dataPath) {
    if (auto it = controllers_.find(dataPath); it != controllers_.end()) return it->second;
    const auto file = DataPath::Resolve(engine_.GetApplication().DataFolder(), dataPath);
    auto controller =
        AnimatorController::Parse(*JsonFile::ParseShared(JsonFile::ReadText(file, dataPath), dataPath), dataPath);
    // Reached only once parsing has succeeded, so a file that throws leaves no entry and the next
    // Get reads it again.
    controllers_.emplace(dataPath, controller);
    return controller;
}

} // namespace Platform
