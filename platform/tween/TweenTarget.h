#pragma once

#include <memory>
#include <type_traits>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace Platform {

// What a tween animates, and how the engine tells that it is still there. Scene objects and
// components are watched through their liveness anchor (as Ref does); plain shared objects
// through a weak pointer. A tween whose target is gone is killed without touching it.
// The target's address is its identity for TweenEngine::Kill(target).
class TweenTarget {
public:
    // No target: the tween is never killed for a lost target (waits, sequences, plain numbers).
    TweenTarget() = default;

    template <typename T, typename = std::enable_if_t<std::is_base_of_v<Object, T>>>
    TweenTarget(T& object) : kind_(Kind::Object), anchor_(object.Anchor()), object_(&object) {}

    // A handle that is already null gives a target that reads as gone.
    template <typename T>
    TweenTarget(const Ref<T>& ref) {
        if (T* object = ref.Get())
            *this = TweenTarget(*object);
        else
            kind_ = Kind::Gone;
    }

    template <typename T>
    TweenTarget(const std::shared_ptr<T>& shared) {
        if (shared) {
            kind_ = Kind::Shared;
            weak_ = std::const_pointer_cast<std::remove_const_t<T>>(shared);
            object_ = const_cast<std::remove_const_t<T>*>(shared.get());
        } else {
            kind_ = Kind::Gone;
        }
    }

    template <typename T>
    TweenTarget(const std::weak_ptr<T>& weak) : TweenTarget(weak.lock()) {}

    // The target object while it lives, nullptr once it is gone (and for no target).
    void* Get() const {
        switch (kind_) {
            case Kind::None:
                return nullptr;
            case Kind::Object:
                return anchor_->target != nullptr ? object_ : nullptr;
            case Kind::Shared:
                return weak_.expired() ? nullptr : object_;
            case Kind::Gone:
                return nullptr;
        }
        return nullptr;
    }

    bool HasTarget() const { return kind_ != Kind::None; }
    // False once a set target is gone; true for no target.
    bool IsAlive() const { return kind_ == Kind::None || Get() != nullptr; }
    // The address the target had; compared by TweenEngine::Kill(target). nullptr for no target.
    const void* Id() const { return object_; }

private:
    enum class Kind : unsigned char { None, Object, Shared, Gone };

    Kind kind_ = Kind::None;
    std::shared_ptr<ObjectAnchor> anchor_;
    std::weak_ptr<void> weak_;
    void* object_ = nullptr;
};

} // namespace Platform
