/*
 * Adds objects to an ownership tree, in the scene's roots or a parent's children, and finds them
 * by walking slash-separated names down it.
 */
#include "platform/core/Scene.h"

#include "platform/core/Engine.h"

namespace Platform {

Scene::Scene(Engine& engine, std::string name, int buildIndex)
    : engine_(engine), name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() = default;

SceneObject& Scene::CreateObject(std::string name, SceneObject* parent) {
    auto object = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject& ref = *object;
    if (parent != nullptr) {
        // Taken from the parent, so a child belongs to its parent's scene whichever scene creates
        // it.
        ref.scene_ = &parent->GetScene();
        ref.parent_ = parent;
        ref.activeInHierarchy_ = parent->ActiveInHierarchy();
        parent->children_.push_back(std::move(object));
        ref.GetTransform().MarkDirty();
    } else {
        roots_.push_back(std::move(object));
    }
    return ref;
}

SceneObject* Scene::Find(const std::string& path) const {
    const auto slash = path.find('/');
    const std::string first = path.substr(0, slash);
    for (const auto& root : roots_) {
        if (root->Name() != first) continue;
        if (slash == std::string::npos) return root.get();
        // Names may repeat: when this root lacks the rest of the path, the next one of the same
        // name is tried.
        if (SceneObject* found = root->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

} // namespace Platform
