#pragma once

#include <cassert>
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace Platform {

template <typename Signature, std::size_t InlineSize = 48>
class TweenFunction;

// A move-only callable for tween callbacks and value accessors. Callables up to InlineSize bytes
// (by default a lambda capturing a handful of pointers, a promise and a value) live inside the
// object, so setting them allocates nothing; larger ones go to the heap once, when set. Calling
// never allocates. An empty TweenFunction reads false and must not be called.
template <typename R, typename... Args, std::size_t InlineSize>
class TweenFunction<R(Args...), InlineSize> {
public:
    static constexpr std::size_t kInlineSize = InlineSize;

    TweenFunction() = default;
    TweenFunction(std::nullptr_t) {}

    template <typename F, typename D = std::decay_t<F>,
              typename = std::enable_if_t<!std::is_same_v<D, TweenFunction> && std::is_invocable_r_v<R, D&, Args...>>>
    TweenFunction(F&& callable) {
        if constexpr (std::is_pointer_v<D> || std::is_member_pointer_v<D>) {
            if (callable == nullptr) return;
        }
        if constexpr (FitsInline<D>()) {
            ::new (static_cast<void*>(storage_)) D(std::forward<F>(callable));
            ops_ = &InlineOps<D>::kOps;
        } else {
            *reinterpret_cast<D**>(storage_) = new D(std::forward<F>(callable));
            ops_ = &HeapOps<D>::kOps;
        }
    }

    TweenFunction(TweenFunction&& other) noexcept { MoveFrom(other); }
    TweenFunction& operator=(TweenFunction&& other) noexcept {
        if (this != &other) {
            Reset();
            MoveFrom(other);
        }
        return *this;
    }
    TweenFunction(const TweenFunction&) = delete;
    TweenFunction& operator=(const TweenFunction&) = delete;
    ~TweenFunction() { Reset(); }

    explicit operator bool() const { return ops_ != nullptr; }

    R operator()(Args... args) {
        assert(ops_ != nullptr && "calling an empty TweenFunction");
        return ops_->invoke(storage_, std::forward<Args>(args)...);
    }

    // Drops the callable (running its destructor) and leaves the function empty.
    void Reset() {
        if (ops_ != nullptr) {
            ops_->destroy(storage_);
            ops_ = nullptr;
        }
    }

    // True when a callable of type F would be kept without a heap allocation.
    template <typename F>
    static constexpr bool FitsInline() {
        return sizeof(F) <= kInlineSize && alignof(F) <= alignof(std::max_align_t) &&
               std::is_nothrow_move_constructible_v<F>;
    }

private:
    struct Ops {
        R (*invoke)(void* storage, Args&&... args);
        void (*move)(void* from, void* to) noexcept;
        void (*destroy)(void* storage) noexcept;
    };

    template <typename F>
    struct InlineOps {
        static R Invoke(void* storage, Args&&... args) {
            return (*static_cast<F*>(storage))(std::forward<Args>(args)...);
        }
        static void Move(void* from, void* to) noexcept {
            ::new (to) F(std::move(*static_cast<F*>(from)));
            static_cast<F*>(from)->~F();
        }
        static void Destroy(void* storage) noexcept { static_cast<F*>(storage)->~F(); }
        static constexpr Ops kOps{&Invoke, &Move, &Destroy};
    };

    template <typename F>
    struct HeapOps {
        static F* Get(void* storage) { return *static_cast<F**>(storage); }
        static R Invoke(void* storage, Args&&... args) { return (*Get(storage))(std::forward<Args>(args)...); }
        static void Move(void* from, void* to) noexcept { *static_cast<F**>(to) = Get(from); }
        static void Destroy(void* storage) noexcept { delete Get(storage); }
        static constexpr Ops kOps{&Invoke, &Move, &Destroy};
    };

    void MoveFrom(TweenFunction& other) noexcept {
        if (other.ops_ == nullptr) return;
        other.ops_->move(other.storage_, storage_);
        ops_ = other.ops_;
        other.ops_ = nullptr;
    }

    alignas(std::max_align_t) unsigned char storage_[kInlineSize];
    const Ops* ops_ = nullptr;
};

// The callbacks of a tween: start, update, loop end, completion, kill.
using TweenCallback = TweenFunction<void()>;

} // namespace Platform
