#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/SceneOperation.h"

namespace Platform {

class DiContainer;
class Engine;
class Scene;
class SceneObject;

// Opens scenes next to the open ones with the new scene's context a child of a container, and
// instantiates templates through it, so that every component built gets its injections.
// Any container hands one out: inject a `std::shared_ptr<SceneLoader>` and it loads under the
// container that injected it.
class SceneLoader {
public:
    using ExtraBindings = std::function<void(DiContainer&)>;

    SceneLoader(Engine& engine, std::weak_ptr<DiContainer> parent);

    // Loads in the background (SceneManager::LoadSceneAsync). `extraBindings` run in the loaded
    // scene's context before its installers; a scene without a scene context then fails the load.
    std::shared_ptr<SceneOperation> LoadSceneAsync(const std::string& sceneName, ExtraBindings extraBindings = {});
    Scene& LoadScene(const std::string& sceneName, const ExtraBindings& extraBindings = {});
    // Builds a template under `parent` (or in the active scene) with its components injected.
    SceneObject& Instantiate(const std::string& templatePath, SceneObject* parent);

private:
    std::function<void(Scene&, const struct BuiltHierarchy&)> Preparation(ExtraBindings extraBindings) const;

    Engine& engine_;
    std::weak_ptr<DiContainer> parent_;
};

} // namespace Platform
