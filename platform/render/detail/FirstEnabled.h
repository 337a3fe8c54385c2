/*
 * Searches the engine's scenes depth first for a component, looking at an object's own components
 * before its children and stopping at the first match. FirstEnabled walks the scenes and their
 * roots, and FirstEnabledBelow recurses through each hierarchy.
 */
#pragma once

#include <type_traits>

#include "platform/core/Engine.h"
#include "platform/core/FinalCast.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

namespace Platform::Detail {

// The first enabled T on an active object that `accepts`, in scene and hierarchy order; nullptr
// when there is none. Allocates nothing.
template <typename T, typename Accept>
T* FirstEnabledBelow(const SceneObject& object, const Accept& accepts) {
    // An inactive object ends the search of its whole subtree, since nothing below it can be
    // active in the hierarchy.
    if (!object.ActiveInHierarchy()) return nullptr;
    // A refusal skips only this object's own components; its children are still searched and asked
    // themselves.
    if (accepts(object)) {
        for (const auto& component : object.Components()) {
            T* found = nullptr;
            // No class can derive from a final T, so the general dynamic_cast, which also finds
            // derived types, is needed only for the others.
            if constexpr (std::is_final_v<T>) {
                found = FinalCast<T>(component.get());
            } else {
                found = dynamic_cast<T*>(component.get());
            }
            if (found != nullptr && found->IsActiveAndEnabled()) return found;
        }
    }
    for (const auto& child : object.Children()) {
        if (T* found = FirstEnabledBelow<T>(*child, accepts)) return found;
    }
    return nullptr;
}

template <typename T, typename Accept>
T* FirstEnabled(const Engine& engine, const Accept& accepts) {
    for (const auto& scene : engine.Scenes()) {
        for (const auto& root : scene->Roots()) {
            if (T* found = FirstEnabledBelow<T>(*root, accepts)) return found;
        }
    }
    return nullptr;
}

} // namespace Platform::Detail
