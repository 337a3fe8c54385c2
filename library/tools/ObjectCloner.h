#pragma once

#include <functional>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

#include "library/tools/CloneMap.h"
#include "platform/core/Component.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/SceneObject.h"

namespace Platform {
class Engine;
}

namespace Vornkit::Assembly::Tools {

// Clones scene objects with their children and components, for the component types registered as
// cloneable: each registration copies the fields of one type from an original to its clone.
// Anything else on the hierarchy (a component type nobody registered, a transform of a derived
// type) makes the clone fail before anything is made, with a std::invalid_argument naming the
// object and the type; such objects are instantiated from their templates instead.
//
// The clone is built like a template: objects (names, tags, layers, active flags, local poses) and
// uncreated components first, then every registration copies its fields, given the CloneMap so
// that references into the original hierarchy point into the clone; then `place` may move the clone,
// and every component is created (OnCreate, OnEnable) parents first, in component order. Run-time
// state that is not a field (particles in flight, an animator's current state) starts afresh.
//
// The engine's rendering components are registered from the start: Camera, Light, MeshFilter,
// MeshRenderer (sharing the materials), SplinePath, ParticleSystem and Animator; so are its physics
// components: Rigidbody (its settings; the clone starts at rest), BoxCollider, SphereCollider and
// CapsuleCollider.
class ObjectCloner final : public Platform::EngineSystem {
public:
    template <typename T>
    using Copy = std::function<void(const T& original, T& clone, const CloneMap& map)>;

    ObjectCloner();
    static ObjectCloner& Of(Platform::Engine& engine);

    template <typename T>
    requires std::is_base_of_v<Platform::Component, T>
    void Register(Copy<T> copy) {
        Entry entry;
        entry.add = [](Platform::SceneObject& owner) -> Platform::Component& {
            return owner.AddUncreatedComponent<T>();
        };
        entry.copy = [copy = std::move(copy)](const Platform::Component& original, Platform::Component& clone,
                                              const CloneMap& map) {
            copy(static_cast<const T&>(original), static_cast<T&>(clone), map);
        };
        entries_[std::type_index(typeid(T))] = std::move(entry);
    }
    bool CanClone(const std::type_info& componentType) const {
        return entries_.contains(std::type_index(componentType));
    }

    // Clones `original` under `parent` (nullptr: a root of the active scene), keeping its local pose;
    // `place` runs before the clone's components are created. `map`, when given, receives the
    // correspondence of originals and clones. A registration that throws leaves nothing behind.
    Platform::SceneObject& Clone(const Platform::SceneObject& original, Platform::SceneObject* parent,
                                 const std::function<void(Platform::SceneObject& clone)>& place = {},
                                 CloneMap* map = nullptr);

private:
    struct Entry {
        std::function<Platform::Component&(Platform::SceneObject&)> add;
        std::function<void(const Platform::Component&, Platform::Component&, const CloneMap&)> copy;
    };
    void RequireCloneable(const Platform::SceneObject& object, const std::string& path) const;
    void RegisterPhysics();

    std::unordered_map<std::type_index, Entry> entries_;
};

} // namespace Vornkit::Assembly::Tools
