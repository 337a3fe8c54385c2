#pragma once
// Promise<T> and Promise<void>: single-threaded promises for the main thread.
//
// Contents
//   1. Model and guarantees
//   2. detail::PromiseBase<T>: what every promise offers (Then, Catch, Finally, Done, names, status)
//   3. Promise<T>: a promise of a value
//   4. Promise<void>: a promise of completion
//
// 1. Model and guarantees
// - A Promise is a cheap, copyable handle to a shared state: pending, then resolved (with a value
//   for Promise<T>) or rejected (with a std::exception_ptr), once. Copies see the same state. A
//   handle is never empty: default construction makes a new pending promise.
// - Settling twice is a programmer error that the caller can catch: Resolve or Reject on a settled
//   promise throws std::logic_error naming the promise and changes nothing.
// - Then/Catch/Finally return a new promise: the next step of the chain. A step whose callback
//   returns a promise waits for it (flattening). A callback that throws rejects its step; a
//   failure without a handler passes down the chain to the next rejection handler.
// - Callbacks run synchronously: inside Resolve/Reject for those attached before, inside
//   Then/Catch/Finally/Done for a promise that is already settled. Callbacks of one promise run in
//   the order they were attached. Stack use is bounded: continuations nested more than
//   64 levels deep (a long pending chain settling at once) are queued and run, in order, before the
//   outermost call returns, so chains of any length work.
// - Nothing escapes into the caller of Resolve, Reject or an attach call, except that call's own
//   logic_error: callback failures become rejections; a failure that reaches Done without a
//   handler, or that a Done handler throws, goes to Promises::UnhandledException once, with the
//   promise Done was called on as its sender; a chain not ended with Done stops silently.
// - Ownership runs forwards only: a promise owns its pending steps, a step never owns the promise
//   before it, so dropping every handle to a chain frees it. A callback is released once it has
//   run. A callback that captures a handle to the promise it waits on keeps that promise alive
//   until it settles (a promise that never settles then leaks, like any shared_ptr cycle).
// - Names: WithName names a promise for messages; steps made from it afterwards inherit the name.
//   Every promise has a process-unique id. The sender text is the name when set, else "Promise #id".
// - Values are shared by every callback: T is passed as const T& and must be copy-constructible
//   for Catch, Finally, flattening and All, which copy it into the next promise.
// - Not thread-safe: create, settle and chain promises on one thread (the main thread).

#include <exception>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/promise/PromiseSender.h"
#include "platform/promise/PromiseStatus.h"
#include "platform/promise/Promises.h"
#include "platform/promise/detail/PromiseNodes.h"
#include "platform/promise/detail/PromiseState.h"

namespace Platform {

namespace detail {

template <typename T>
concept ExceptionObject = !std::is_same_v<std::remove_cvref_t<T>, std::exception_ptr> &&
                          std::is_base_of_v<std::exception, std::remove_cvref_t<T>>;

// 2. What every promise offers.
template <typename T>
class PromiseBase {
public:
    using ValueType = T;

    PromiseStatus Status() const { return state_->Status(); }
    bool IsPending() const { return Status() == PromiseStatus::Pending; }
    bool IsResolved() const { return Status() == PromiseStatus::Resolved; }
    bool IsRejected() const { return Status() == PromiseStatus::Rejected; }
    // The failure of a rejected promise; null otherwise.
    std::exception_ptr Error() const { return state_->Error(); }

    std::uint64_t Id() const { return state_->Id(); }
    // Empty when unnamed.
    std::string Name() const { return std::string(Sender().Name()); }
    PromiseSender Sender() const { return state_->Sender(); }
    // Names this promise (and the steps made from it from now on); returns this handle.
    Promise<T>& WithName(std::string name) {
        state_->SetName(std::make_shared<const std::string>(std::move(name)));
        return static_cast<Promise<T>&>(*this);
    }

    // Rejects a pending promise with `error` (a null pointer is replaced by a logic_error so that a
    // rejection always carries a failure). Throws std::logic_error when already settled.
    void Reject(std::exception_ptr error) const { state_->Reject(std::move(error)); }
    template <ExceptionObject E>
    void Reject(E&& exception) const {
        Reject(std::make_exception_ptr(std::forward<E>(exception)));
    }

    // The next step: when this promise resolves, onResolved runs with the value (const T&; or with
    // nothing, for Promise<void> or a callback that takes no argument). Its result resolves the
    // returned promise: void gives Promise<void>, a value U gives Promise<U>, a Promise<U> is waited
    // for and gives Promise<U>. A rejection skips onResolved and rejects the returned promise.
    template <typename F>
    requires ResolveCallback<T, std::decay_t<F>>
    auto Then(F&& onResolved) const {
        using Callback = std::decay_t<F>;
        using Out = ChainValue<ResolveResult<T, Callback>>;
        return Step<Out>(OnResolvedHandlers<T, Callback>{std::forward<F>(onResolved)});
    }

    // As Then(onResolved), and a rejection runs onRejected(std::exception_ptr) instead, whose result
    // settles the returned promise the same way; both callbacks must yield the same type. A throw
    // from onResolved is not passed to onRejected: it rejects the returned promise.
    template <typename F, typename G>
    requires ResolveCallback<T, std::decay_t<F>> && RejectCallback<std::decay_t<G>>
    auto Then(F&& onResolved, G&& onRejected) const {
        using Resolver = std::decay_t<F>;
        using Rejecter = std::decay_t<G>;
        using Out = ChainValue<ResolveResult<T, Resolver>>;
        return Step<Out>(BothHandlers<T, Resolver, Rejecter>{std::forward<F>(onResolved), std::forward<G>(onRejected)});
    }

    // Handles a failure: handler(std::exception_ptr) runs on rejection and the chain continues
    // resolved after it. A handler returning nothing gives Promise<void> (a resolution passes on
    // without its value); one returning T or Promise<T> gives Promise<T> (a resolution passes on
    // with its value, a rejection is replaced by the handler's value).
    template <typename H>
    requires RejectCallback<std::decay_t<H>>
    auto Catch(H&& handler) const {
        using Handler = std::decay_t<H>;
        using Out = ChainValue<std::invoke_result_t<Handler&, std::exception_ptr>>;
        static_assert(std::is_void_v<Out> || std::is_same_v<Out, T>,
                      "a Catch handler returns nothing, or the promise's value type (or a promise of it)");
        return Step<Out>(CatchHandlers<T, Out, Handler>{std::forward<H>(handler)});
    }

    // Runs action() on either outcome, then passes the outcome on unchanged; if action throws, the
    // returned promise rejects with that failure instead.
    template <typename A>
    requires std::invocable < std::decay_t<A>
    & > Promise<T> Finally(A&& action) const {
        return Step<T>(FinallyHandlers<T, std::decay_t<A>>{std::forward<A>(action)});
    }

    // Ends the chain: a rejection is reported to Promises::UnhandledException with this promise as
    // the sender, once. Nothing is returned; nothing more can be chained.
    void Done() const { End(NoHandlers<T>{}); }
    // Ends the chain with onResolved (as in Then; a promise it returns is waited for and its failure
    // reported too). A rejection, or a throw from onResolved, is reported once.
    template <typename F>
    requires ResolveCallback<T, std::decay_t<F>>
    void Done(F&& onResolved) const { End(OnResolvedHandlers<T, std::decay_t<F>>{std::forward<F>(onResolved)}); }
    // Ends the chain with both handlers: a rejection goes to onRejected and is not reported; a throw
    // from either handler is reported once.
    template <typename F, typename G>
    requires ResolveCallback<T, std::decay_t<F>> && RejectCallback<std::decay_t<G>>
    void Done(F&& onResolved, G&& onRejected) const {
        End(BothHandlers<T, std::decay_t<F>, std::decay_t<G>>{std::forward<F>(onResolved),
                                                              std::forward<G>(onRejected)});
    }

    // A promise already rejected with `error` (see Reject).
    static Promise<T> Rejected(std::exception_ptr error) {
        Promise<T> promise;
        promise.Reject(std::move(error));
        return promise;
    }
    template <ExceptionObject E>
    static Promise<T> Rejected(E&& exception) {
        return Rejected(std::make_exception_ptr(std::forward<E>(exception)));
    }

    bool operator==(const PromiseBase& other) const { return state_ == other.state_; }

protected:
    friend struct PromiseAccess;

    explicit PromiseBase(std::shared_ptr<PromiseState<T>> state) : state_(std::move(state)) {}
    // Copies only: a moved-from handle would be empty, and handles are never empty.
    PromiseBase(const PromiseBase&) = default;
    PromiseBase& operator=(const PromiseBase&) = default;
    ~PromiseBase() = default;

    template <typename Out, typename H>
    Promise<Out> Step(H handlers) const {
        auto step = std::make_shared<StepNode<T, Out, H>>(std::move(handlers));
        step->SetName(state_->SharedName());
        Promise<Out> next = PromiseAccess::Wrap<Out>(step);
        state_->Attach(std::move(step));
        return next;
    }

    template <typename H>
    void End(H handlers) const {
        state_->Attach(std::make_shared<DoneNode<T, H>>(std::move(handlers), std::nullopt));
    }

    template <typename U>
    static Promise<typename AllRecord<U>::Result> AllOf(const std::vector<Promise<U>>& promises) {
        using Result = typename AllRecord<U>::Result;
        Promise<Result> result;
        if (promises.empty()) {
            if constexpr (std::is_void_v<Result>) {
                result.Resolve();
            } else {
                result.Resolve(Result{});
            }
            return result;
        }
        auto record = std::make_shared<AllRecord<U>>(PromiseAccess::State(result), promises.size());
        for (std::size_t i = 0; i < promises.size(); ++i) {
            PromiseAccess::State(promises[i])->Attach(std::make_shared<AllNode<U>>(record, i));
        }
        return result;
    }

    std::shared_ptr<PromiseState<T>> state_;
};

} // namespace detail

// 3. A promise of a value of type T.
template <typename T>
class Promise : public detail::PromiseBase<T> {
public:
    // A new pending promise.
    Promise() : detail::PromiseBase<T>(std::make_shared<detail::PromiseState<T>>()) {}
    Promise(const Promise&) = default;
    Promise& operator=(const Promise&) = default;

    // Resolves a pending promise with `value`; callbacks attached so far run before this returns.
    // Throws std::logic_error when already settled.
    void Resolve(T value) const { this->state_->Resolve(std::move(value)); }

    static Promise Resolved(T value) {
        Promise promise;
        promise.Resolve(std::move(value));
        return promise;
    }

    // Resolves with every value, in the order of `promises`, once all have resolved; rejects with
    // the first failure to arrive (later ones are ignored). An empty list resolves at once.
    static Promise<std::vector<T>> All(const std::vector<Promise>& promises) {
        return detail::PromiseBase<T>::template AllOf<T>(promises);
    }

private:
    friend struct detail::PromiseAccess;
    explicit Promise(std::shared_ptr<detail::PromiseState<T>> state) : detail::PromiseBase<T>(std::move(state)) {}
};

// 4. A promise of completion, without a value.
template <>
class Promise<void> : public detail::PromiseBase<void> {
public:
    // A new pending promise.
    Promise() : detail::PromiseBase<void>(std::make_shared<detail::PromiseState<void>>()) {}
    Promise(const Promise&) = default;
    Promise& operator=(const Promise&) = default;

    // Resolves a pending promise; callbacks attached so far run before this returns.
    // Throws std::logic_error when already settled.
    void Resolve() const { state_->Resolve(); }

    static Promise Resolved() {
        Promise promise;
        promise.Resolve();
        return promise;
    }

    // Resolves once every promise has resolved; rejects with the first failure to arrive (later ones
    // are ignored). An empty list resolves at once.
    static Promise All(const std::vector<Promise>& promises) { return AllOf<void>(promises); }

private:
    friend struct detail::PromiseAccess;
    explicit Promise(std::shared_ptr<detail::PromiseState<void>> state) : detail::PromiseBase<void>(std::move(state)) {}
};

} // namespace Platform
