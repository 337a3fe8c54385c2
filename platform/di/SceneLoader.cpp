/*
 * Loads scenes and instantiates templates through SceneManager, giving each call a callback that
 * prepares the built components under the parent container. The callback hands any extra bindings
 * to the scene context first, then prepares the hierarchy. The parent is held weakly and locked
 * only when the callback runs, so a pending load does not keep it alive.
 */
#include "platform/di/SceneLoader.h"

#include <stdexcept>

#include "platform/core/BuiltHierarchy.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/di/Context.h"
#include "platform/di/DiContainer.h"

namespace Platform {
namespace {

// Checks root objects only and returns the first matching context, or null; one deeper in the tree
// is not found.
Context* FindSceneContext(const BuiltHierarchy& built) {
    for (const auto& root : built.roots) {
        if (SceneObject* object = root.Get()) {
            if (auto* context = object->GetComponent<Context>();
                context != nullptr && context->Kind() == ContextKind::Scene) {
                return context;
            }
        }
    }
    return nullptr;
}

} // namespace

SceneLoader::SceneLoader(Engine& engine, std::weak_ptr<DiContainer> parent)
    : engine_(engine), parent_(std::move(parent)) {
    auto& registry = ComponentRegistry::Of(engine_);
    // Loaders on one engine share the registry, so a later one finds the name taken and skips
    // this.
    if (!registry.Has("Context")) registry.Register<Context>("Context");
}

std::function<void(Scene&, const BuiltHierarchy&)> SceneLoader::Preparation(ExtraBindings extraBindings) const {
    return [parent = parent_, extraBindings = std::move(extraBindings)](Scene& scene, const BuiltHierarchy& built) {
        if (extraBindings) {
            Context* sceneContext = FindSceneContext(built);
            if (sceneContext == nullptr) {
                throw std::logic_error("Scene '" + scene.Name() + "' has no scene context to take its extra bindings");
            }
            // Comes before PrepareHierarchy so that the bindings are in place when the context is
            // prepared.
            sceneContext->SetExtraBindings(extraBindings);
        }
        Context::PrepareHierarchy(parent.lock(), built.components);
    };
}

std::shared_ptr<SceneOperation> SceneLoader::LoadSceneAsync(const std::string& sceneName, ExtraBindings extraBindings) {
    return SceneManager::Of(engine_).LoadSceneAsync(sceneName, Preparation(std::move(extraBindings)));
}

Scene& SceneLoader::LoadScene(const std::string& sceneName, const ExtraBindings& extraBindings) {
    return SceneManager::Of(engine_).LoadScene(sceneName, Preparation(extraBindings));
}

// The empty bindings skip the context lookup, so a template needs no scene context.
SceneObject& SceneLoader::Instantiate(const std::string& templatePath, SceneObject* parent) {
    return SceneManager::Of(engine_).Instantiate(templatePath, parent, nullptr, Preparation({}));
}

} // namespace Platform
