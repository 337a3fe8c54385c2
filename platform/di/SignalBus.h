#pragma once

#include <memory>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>

#include "platform/di/SignalDeclaration.h"
#include "platform/di/SignalSubscription.h"
#include "platform/di/detail/TypedSignalDeclaration.h"

namespace Platform {

// Signals of one context: plain structs, declared per bus, delivered synchronously inside Fire in
// subscription order. A signal that this bus does not declare goes to its parent bus (the
// enclosing context's), for subscribing as well as for firing, so a level can fire a signal that
// the game scene declares and handles.
//
// A handler may subscribe or unsubscribe handlers (itself included) during a fire: removed ones
// are skipped, added ones are called from the next fire on. Firing allocates nothing.
class SignalBus {
public:
    explicit SignalBus(std::shared_ptr<SignalBus> parent = nullptr) : parent_(std::move(parent)) {}
    SignalBus(const SignalBus&) = delete;
    SignalBus& operator=(const SignalBus&) = delete;

    const std::shared_ptr<SignalBus>& Parent() const { return parent_; }

    // Declares S on this bus; declaring it twice on one bus is refused (std::logic_error).
    // Firing it without subscribers logs a warning unless the declaration says otherwise.
    template <typename S>
    SignalDeclaration& DeclareSignal();
    // True when this bus or a parent declares S.
    template <typename S>
    bool IsDeclared() const {
        return Find(typeid(S)) != nullptr;
    }

    // Subscribes `handler` (callable with `const S&` or with nothing) to the nearest declaration
    // of S. An undeclared S is refused (std::logic_error naming it).
    template <typename S, typename F>
    SignalSubscription Subscribe(F&& handler);
    // Subscribes object->method; the same pair unsubscribes it.
    template <typename S, typename C>
    void Subscribe(C* object, void (C::*method)(const S&)) {
        Require<S>("subscribe to").event.Subscribe(object, method);
    }
    template <typename S, typename C>
    void Unsubscribe(C* object, void (C::*method)(const S&)) {
        if (auto* declaration = FindTyped<S>()) declaration->event.Unsubscribe(object, method);
    }
    // Removes a subscription; one that is already gone (or whose declaration is gone) is ignored.
    void Unsubscribe(const SignalSubscription& subscription);
    template <typename S>
    int SubscriberCount() const {
        const auto* declaration = FindTyped<S>();
        return declaration != nullptr ? declaration->SubscriberCount() : 0;
    }

    // Delivers `signal` to the subscribers of the nearest declaration of S, inside this call.
    // An undeclared S is an error (std::logic_error naming it).
    template <typename S>
    void Fire(const S& signal = S{}) {
        Deliver(Require<S>("fire"), signal);
    }
    // The tolerant form: an undeclared S is ignored. Returns whether S was declared.
    template <typename S>
    bool TryFire(const S& signal = S{}) {
        auto* declaration = FindTyped<S>();
        if (declaration == nullptr) return false;
        Deliver(*declaration, signal);
        return true;
    }

private:
    SignalDeclaration* Find(const std::type_info& signal) const;
    [[noreturn]] static void ThrowUndeclared(const std::type_info& signal, const char* operation);

    template <typename S>
    Detail::TypedSignalDeclaration<S>* FindTyped() const {
        return static_cast<Detail::TypedSignalDeclaration<S>*>(Find(typeid(S)));
    }
    template <typename S>
    Detail::TypedSignalDeclaration<S>& Require(const char* operation) const {
        auto* declaration = FindTyped<S>();
        if (declaration == nullptr) ThrowUndeclared(typeid(S), operation);
        return *declaration;
    }
    template <typename S>
    static void Deliver(Detail::TypedSignalDeclaration<S>& declaration, const S& signal) {
        if (declaration.event.HasSubscribers()) {
            declaration.event.Raise(signal);
        } else {
            declaration.ReportNoSubscriber();
        }
    }

    std::unordered_map<std::type_index, std::unique_ptr<SignalDeclaration>> declarations_;
    std::shared_ptr<SignalBus> parent_;
};

template <typename S>
SignalDeclaration& SignalBus::DeclareSignal() {
    static_assert(std::is_class_v<S>, "a signal is a plain struct");
    auto [it, added] = declarations_.try_emplace(std::type_index(typeid(S)));
    if (!added) ThrowUndeclared(typeid(S), nullptr);
    it->second = std::make_unique<Detail::TypedSignalDeclaration<S>>();
    return *it->second;
}

template <typename S, typename F>
SignalSubscription SignalBus::Subscribe(F&& handler) {
    auto& declaration = Require<S>("subscribe to");
    EventToken token;
    if constexpr (std::is_invocable_v<F&, const S&>) {
        token = declaration.event.Subscribe(std::forward<F>(handler));
    } else {
        static_assert(std::is_invocable_v<F&>, "a signal handler takes the signal (const S&) or nothing");
        token = declaration.event.Subscribe([handler = std::forward<F>(handler)](const S&) mutable { handler(); });
    }
    return SignalSubscription{&typeid(S), token};
}

} // namespace Platform
