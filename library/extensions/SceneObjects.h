#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/math/Bounds.h"

namespace Vornkit::Assembly::Miscellaneous::ExtensionMethods {

// Searches of a scene object and the objects below it, bounds of what they draw, and layers.
// Lists hold raw pointers for immediate use: keep Platform::Ref handles for lists kept across frames.
class SceneObjects {
public:
    // The first T on `parent` or below it, depth first with `parent` first; objects inactive in the
    // hierarchy are skipped (with all below them) unless includeInactive. nullptr when there is none.
    template <typename T>
    static T* GetComponentInChildrenRecursive(const Platform::SceneObject& parent, bool includeInactive = false) {
        return parent.GetComponentInChildren<T>(includeInactive);
    }

    // The first T on `parent` (if it has one), then the same list for each child in child order
    // (pre-order). Inactive objects are visited too: `includeInactive` does not change the result.
    template <typename T>
    static std::vector<T*> GetComponentsInChildrenRecursive(const Platform::SceneObject& parent,
                                                            [[maybe_unused]] bool includeInactive = false) {
        std::vector<T*> found;
        CollectFirstComponents(parent, found);
        return found;
    }

    // At the first direct child (in order) tagged `tag`: that child's T, or nullptr when it has none
    // (the search stops there). nullptr when no direct child has the tag.
    template <typename T>
    static T* FindComponentInChildWithTag(const Platform::SceneObject& parent, const std::string& tag) {
        for (const auto& child : parent.Children()) {
            if (child->CompareTag(tag)) return child->GetComponent<T>();
        }
        return nullptr;
    }

    // For each direct child in order: when it is tagged `tag`, its T (nullptr when it has none); then,
    // when recursive, the same search below that child. A matching child comes before the matches
    // inside it, and those before the next child.
    template <typename T>
    static std::vector<T*> FindComponentsInChildrenWithTag(const Platform::SceneObject& parent, const std::string& tag,
                                                           bool recursive = true) {
        std::vector<T*> found;
        CollectTagged(parent, tag, recursive, found);
        return found;
    }

    // The world box around every MeshRenderer on the object and its active descendants, whether
    // the renderer is enabled or not; no value when there is none. Particle systems draw themselves
    // and have no MeshRenderer, so they never count.
    static std::optional<Platform::Bounds> CalculateBounds(const Platform::SceneObject& object);

    // Sets the layer of the object and of every object below it, parents first. A layer outside
    // 0..31 is refused (std::out_of_range) before anything changes.
    static void SetLayerRecursive(Platform::SceneObject& object, int layer);

private:
    template <typename T>
    static void CollectFirstComponents(const Platform::SceneObject& object, std::vector<T*>& found) {
        if (T* own = object.GetComponent<T>()) found.push_back(own);
        for (const auto& child : object.Children()) CollectFirstComponents(*child, found);
    }

    template <typename T>
    static void CollectTagged(const Platform::SceneObject& parent, const std::string& tag, bool recursive,
                              std::vector<T*>& found) {
        for (const auto& child : parent.Children()) {
            if (child->CompareTag(tag)) found.push_back(child->GetComponent<T>());
            if (recursive) CollectTagged(*child, tag, recursive, found);
        }
    }

    static void SetLayers(Platform::SceneObject& object, int layer);
};

} // namespace Vornkit::Assembly::Miscellaneous::ExtensionMethods
