#pragma once
// Template members of SceneObject.

#include <type_traits>

#include "platform/core/Component.h"
#include "platform/core/FinalCast.h"
#include "platform/core/Transform.h"

namespace Platform {

namespace detail {

// The component as a T, or nullptr. A final T is told by its type id: lookups walk every component
// of a hierarchy, and a failed dynamic_cast searches the whole class tree each time.
template <typename T>
T* ComponentAs(Component* component) {
    if constexpr (std::is_final_v<T>) {
        return FinalCast<T>(component);
    } else {
        return dynamic_cast<T*>(component);
    }
}

} // namespace detail

template <typename T, typename... Args>
T& SceneObject::AddUncreatedComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from Platform::Component");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    AttachComponent(std::move(component), FrameCallbacksOf<T>());
    return ref;
}

template <typename T, typename... Args>
T& SceneObject::AddComponent(Args&&... args) {
    T& component = AddUncreatedComponent<T>(std::forward<Args>(args)...);
    CreateAttached(component);
    return component;
}

template <typename T>
T& SceneObject::UseTransform() {
    auto transform = std::make_unique<T>();
    T& ref = *transform;
    ReplaceTransform(std::move(transform));
    return ref;
}

template <typename T>
T* SceneObject::GetComponent() const {
    for (const auto& component : components_) {
        if (component->IsDestroying()) continue;
        if (auto* typed = detail::ComponentAs<T>(component.get())) return typed;
    }
    return nullptr;
}

template <typename T>
void SceneObject::GetComponents(std::vector<T*>& out) const {
    for (const auto& component : components_) {
        if (component->IsDestroying()) continue;
        if (auto* typed = detail::ComponentAs<T>(component.get())) out.push_back(typed);
    }
}

template <typename T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (const auto& child : children_) {
        if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
}

template <typename T>
void SceneObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    GetComponents<T>(out);
    for (const auto& child : children_) child->GetComponentsInChildren<T>(out, includeInactive);
}

template <typename T>
T* SceneObject::GetComponentInParent() const {
    for (const SceneObject* node = this; node != nullptr; node = node->parent_) {
        if (T* found = node->GetComponent<T>()) return found;
    }
    return nullptr;
}

} // namespace Platform
