#pragma once

#include <type_traits>
#include <unordered_map>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace Vornkit::Assembly::Tools {

// While a hierarchy is cloned: which clone stands for which original object or component, so that
// references between parts of the original point between the matching parts of the clone.
class CloneMap {
public:
    // The clone of `original` when it lies inside the cloned hierarchy; otherwise `original` itself
    // (a reference to something outside stays as it is). nullptr stays nullptr.
    template <typename T>
    requires std::is_base_of_v<Platform::Object, T> T* Remap(T* original) const {
        if (original == nullptr) return nullptr;
        const auto it = clones_.find(original);
        return it == clones_.end() ? original : static_cast<T*>(it->second);
    }
    template <typename T>
    requires std::is_base_of_v<Platform::Object, T> Platform::Ref<T> Remap(const Platform::Ref<T>& original)
    const { return Platform::Ref<T>(Remap(original.Get())); }

    // The clone of `original`, or nullptr when it lies outside the cloned hierarchy.
    template <typename T>
    requires std::is_base_of_v<Platform::Object, T> T* CloneOf(const T& original) const {
        const auto it = clones_.find(&original);
        return it == clones_.end() ? nullptr : static_cast<T*>(it->second);
    }

    // True when `original` lies inside the cloned hierarchy.
    bool Contains(const Platform::Object& original) const { return clones_.contains(&original); }

    void Add(const Platform::Object& original, Platform::Object& clone) { clones_[&original] = &clone; }

private:
    std::unordered_map<const Platform::Object*, Platform::Object*> clones_;
};

} // namespace Vornkit::Assembly::Tools
