#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/SceneObject.h"

namespace Platform {

class Engine;

// An open scene: it owns its root objects (which own their children) in root order.
class Scene {
public:
    Scene(Engine& engine, std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    int BuildIndex() const { return buildIndex_; }
    Engine& GetEngine() const { return engine_; }
    bool IsUnloading() const { return unloading_; }

    // Creates an active, empty object at the end of the roots or of `parent`'s children.
    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);

    const std::vector<std::unique_ptr<SceneObject>>& Roots() const { return roots_; }
    // Finds an object by a path of names from the roots, such as "Level/Runtime Generated".
    SceneObject* Find(const std::string& path) const;

    template <typename T>
    void FindComponents(std::vector<T*>& out, bool includeInactive = false) const {
        for (const auto& root : roots_) root->GetComponentsInChildren<T>(out, includeInactive);
    }
    template <typename T>
    T* FindComponent(bool includeInactive = false) const {
        for (const auto& root : roots_) {
            if (T* found = root->GetComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }

private:
    friend class Engine;
    friend class SceneObject;

    Engine& engine_;
    std::string name_;
    int buildIndex_;
    bool unloading_ = false;
    std::vector<std::unique_ptr<SceneObject>> roots_;
};

} // namespace Platform
