#pragma once
// What a binding produces, with its type erased: a plain object (owned) or a component (watched).

#include <memory>
#include <typeinfo>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace Platform::Detail {

template <typename T>
[[noreturn]] void ThrowAs(void* pointer) {
    throw static_cast<T*>(pointer);
}

struct Instance {
    std::shared_ptr<void> object;           // owns a plain object; empty for a component
    std::shared_ptr<ObjectAnchor> anchor;   // a component's liveness record; empty for a plain object
    void* pointer = nullptr;                // the object as the type that was asked for
    void* concrete = nullptr;               // the object as its own class
    void (*throwConcrete)(void*) = nullptr; // throws `concrete` typed, for casts to a run-time type
    bool isComponent = false;

    bool Empty() const { return pointer == nullptr; }
    bool Alive() const { return isComponent ? (anchor != nullptr && anchor->target != nullptr) : object != nullptr; }

    template <typename C>
    static Instance Plain(std::shared_ptr<C> object) {
        C* raw = object.get();
        return Instance{std::move(object), nullptr, raw, raw, &ThrowAs<C>, false};
    }

    // A component that is already destroyed: it resolves to a null handle.
    static Instance DeadComponent() {
        Instance instance;
        instance.isComponent = true;
        return instance;
    }

    // `anchor` is the liveness record of the Object that `component` is (or is an interface of).
    template <typename C>
    static Instance OfComponent(C& component, std::shared_ptr<ObjectAnchor> anchor) {
        return Instance{nullptr, std::move(anchor), &component, &component, &ThrowAs<C>, true};
    }
};

// A resolved plain object as a shared_ptr of the asked-for type T (empty when nothing was found).
[[noreturn]] void ThrowHeldAsWrongKind(const std::type_info& contract, bool isComponent);

template <typename T>
std::shared_ptr<T> ToShared(const Instance& instance, const std::type_info& contract) {
    if (instance.isComponent) ThrowHeldAsWrongKind(contract, true);
    return std::shared_ptr<T>(instance.object, static_cast<T*>(instance.pointer));
}

template <typename T>
Ref<T> ToRef(const Instance& instance, const std::type_info& contract) {
    if (!instance.isComponent && !instance.Empty()) ThrowHeldAsWrongKind(contract, false);
    return Ref<T>(instance.anchor, static_cast<T*>(instance.pointer));
}

} // namespace Platform::Detail
