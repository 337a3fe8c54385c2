#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace Platform {

class Component;
class Engine;
class Scene;
class Transform;

// A node of a scene: a name, a layer (0..31), a tag, an own active flag, one Transform (always the
// first component) and an ordered list of components that it owns. It owns its children too; the
// sibling order is the order of Children().
class SceneObject final : public Object {
public:
    SceneObject(Scene& scene, std::string name);
    ~SceneObject() override;

    Scene& GetScene() const { return *scene_; }
    Engine& GetEngine() const;
    Transform& GetTransform() const { return *transform_; }

    int Layer() const { return layer_; }
    // Layers outside 0..31 are refused (std::out_of_range).
    void SetLayer(int layer);
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return tag_ == tag; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    SceneObject* Parent() const { return parent_; }
    const std::vector<std::unique_ptr<SceneObject>>& Children() const { return children_; }
    int ChildCount() const { return static_cast<int>(children_.size()); }
    SceneObject& Child(int index) const { return *children_.at(static_cast<std::size_t>(index)); }
    // Finds a descendant by a path of names separated by '/', such as "Body/Hand".
    SceneObject* Find(const std::string& path) const;

    // Moves this object under `parent` (nullptr: to its scene's roots; an object of another scene:
    // into that scene). keepWorldPose keeps the world position, rotation and scale; otherwise the
    // local values stay. Refuses a parent that is this object or one of its descendants.
    void SetParent(SceneObject* parent, bool keepWorldPose = true);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(static_cast<int>(SiblingCount()) - 1); }
    bool IsChildOf(const SceneObject& ancestor) const;

    // Adds a component and creates it at once: OnCreate, then OnEnable if it is active.
    template <typename T, typename... Args>
    T& AddComponent(Args&&... args);
    // Adds a component without creating it: scene building reads its fields and injects it first,
    // then calls Engine::CreateComponent.
    template <typename T, typename... Args>
    T& AddUncreatedComponent(Args&&... args);
    Component& AttachComponent(std::unique_ptr<Component> component, std::uint8_t frameCallbacks);

    // Swaps the transform for one of a derived type (a RectTransform under a canvas), keeping the
    // local pose. Call before anything holds the old transform.
    template <typename T>
    T& UseTransform();

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    void GetComponents(std::vector<T*>& out) const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    // Bumped whenever a component is added or removed, so that caches over the list can tell.
    std::uint64_t ComponentsVersion() const { return componentsVersion_; }

private:
    friend class Engine;
    friend class Scene;
    friend class Transform;

    // Out of line, so that adding a component needs no view of the engine.
    void CreateAttached(Component& component);
    std::size_t SiblingCount() const;
    std::vector<std::unique_ptr<SceneObject>>& SiblingList();
    void UpdateActiveInHierarchy(bool parentActive);
    void MoveToScene(Scene& scene);
    void ReplaceTransform(std::unique_ptr<Transform> transform);
    std::unique_ptr<Component> DetachComponent(Component& component);
    std::unique_ptr<SceneObject> DetachChild(SceneObject& child);

    Scene* scene_;
    SceneObject* parent_ = nullptr;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    std::uint64_t componentsVersion_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool tornDown_ = false;
};

} // namespace Platform

#include "platform/core/SceneObject.inl"
