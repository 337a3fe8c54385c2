#pragma once

#include <memory>
#include <type_traits>

#include "platform/core/Object.h"

namespace Platform {

// A handle to a scene object or component that reads null once its target is destroyed.
// Keep a Ref, never a raw pointer, across frames and in callbacks.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : anchor_(target ? target->Anchor() : nullptr), cached_(target) {}
    Ref(T& target) : Ref(&target) {}
    // A handle to one interface of an object: `anchor` is the object's, `target` the interface
    // (for contracts that are not themselves Objects, such as an interface a component implements).
    Ref(std::shared_ptr<ObjectAnchor> anchor, T* target)
        : anchor_(target ? std::move(anchor) : nullptr), cached_(target) {}

    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Anchor(), other.Get()) {}

    // The target, or nullptr once it is destroyed.
    T* Get() const { return (anchor_ && anchor_->target) ? cached_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* other) const { return Get() == other; }

    // A handle of a related type, null when the target is of another type or gone.
    template <typename U>
    Ref<U> As() const {
        return Ref<U>(anchor_, dynamic_cast<U*>(Get()));
    }

    // The liveness record of the target's object (null for an empty handle).
    const std::shared_ptr<ObjectAnchor>& Anchor() const { return anchor_; }

private:
    std::shared_ptr<ObjectAnchor> anchor_;
    T* cached_ = nullptr;
};

} // namespace Platform
