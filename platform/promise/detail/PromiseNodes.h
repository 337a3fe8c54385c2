#pragma once
// Internal to platform/promise: the continuation nodes behind Then, Catch, Finally, Done and All.

#include <concepts>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/promise/Promises.h"
#include "platform/promise/detail/PromiseState.h"

namespace Platform {
template <typename T>
class Promise;
}

namespace Platform::detail {

// Reaches the state behind a handle and builds handles from states.
struct PromiseAccess {
    template <typename T>
    static const std::shared_ptr<PromiseState<T>>& State(const Promise<T>& promise) {
        return promise.state_;
    }
    template <typename T>
    static Promise<T> Wrap(std::shared_ptr<PromiseState<T>> state) {
        return Promise<T>(std::move(state));
    }
};

template <typename R>
struct IsPromiseType : std::false_type {};
template <typename U>
struct IsPromiseType<Promise<U>> : std::true_type {};
template <typename R>
inline constexpr bool IsPromise = IsPromiseType<std::remove_cvref_t<R>>::value;

// The value type of the promise that a step returning R yields: void for void, U for Promise<U>
// (flattened), R itself otherwise.
template <typename R>
struct ChainValueOf {
    using type = std::remove_cvref_t<R>;
};
template <>
struct ChainValueOf<void> {
    using type = void;
};
template <typename U>
struct ChainValueOf<Promise<U>> {
    using type = U;
};
template <typename R>
using ChainValue = typename ChainValueOf<std::remove_cvref_t<R>>::type;

// A resolve callback of a Promise<In> takes the value (by const reference) or nothing.
template <typename In, typename F>
concept TakesValue = !std::is_void_v<In> && std::invocable<F&, const In&>;

template <typename In, typename F>
concept ResolveCallback = TakesValue<In, F> || std::invocable<F&>;

template <typename F>
concept RejectCallback = std::invocable<F&, std::exception_ptr>;

template <typename In, typename F>
struct ResolveResultOf {
    using type = std::invoke_result_t<F&>;
};
template <typename In, typename F>
requires TakesValue<In, F>
struct ResolveResultOf<In, F> {
    using type = std::invoke_result_t<F&, const In&>;
};
template <typename In, typename F>
using ResolveResult = typename ResolveResultOf<In, F>::type;

template <typename In, typename F>
decltype(auto) InvokeResolved(F& callback, PromiseState<In>& source) {
    if constexpr (TakesValue<In, F>) {
        return std::invoke(callback, source.Value());
    } else {
        return std::invoke(callback);
    }
}

// Handler sets: what a step does with each outcome of the promise before it.
// kHandlesRejection: OnRejected's result settles the step. kObservesRejection: Observe runs, then
// the failure passes on. Neither: the failure passes on untouched (no rethrow, no copy).

template <typename In, typename F>
struct OnResolvedHandlers {
    static constexpr bool kHandlesRejection = false;
    static constexpr bool kObservesRejection = false;
    F onResolved;
    decltype(auto) OnResolved(PromiseState<In>& source) { return InvokeResolved<In>(onResolved, source); }
};

template <typename In, typename F, typename G>
struct BothHandlers {
    static constexpr bool kHandlesRejection = true;
    static constexpr bool kObservesRejection = false;
    F onResolved;
    G onRejected;
    decltype(auto) OnResolved(PromiseState<In>& source) { return InvokeResolved<In>(onResolved, source); }
    decltype(auto) OnRejected(const std::exception_ptr& error) { return std::invoke(onRejected, error); }
};

// Catch: a resolution passes on (its value too when the handler yields one), a failure goes to
// the handler.
template <typename In, typename Out, typename H>
struct CatchHandlers {
    static constexpr bool kHandlesRejection = true;
    static constexpr bool kObservesRejection = false;
    H handler;
    auto OnResolved(PromiseState<In>& source) {
        if constexpr (!std::is_void_v<Out>) return Out(source.Value());
    }
    decltype(auto) OnRejected(const std::exception_ptr& error) { return std::invoke(handler, error); }
};

template <typename In, typename A>
struct FinallyHandlers {
    static constexpr bool kHandlesRejection = false;
    static constexpr bool kObservesRejection = true;
    A action;
    auto OnResolved(PromiseState<In>& source) {
        std::invoke(action);
        if constexpr (!std::is_void_v<In>) return In(source.Value());
    }
    void Observe(const std::exception_ptr&) { std::invoke(action); }
};

// No handlers: a chain end that only reports failures.
template <typename In>
struct NoHandlers {
    static constexpr bool kHandlesRejection = false;
    static constexpr bool kObservesRejection = false;
    void OnResolved(PromiseState<In>&) {}
};

template <typename Out>
void ResolveWith(PromiseState<Out>& target, Out value) {
    target.Resolve(std::move(value));
}
inline void ResolveWith(PromiseState<void>& target) { target.Resolve(); }

// One step of a chain: the promise that Then, Catch or Finally returns, waiting on the promise
// before it. When a handler returns a promise, the step then waits on that one (flattening).
template <typename In, typename Out, typename H>
class StepNode final : public PromiseState<Out>, public ContinuationNode {
public:
    explicit StepNode(H handlers) : handlers_(std::move(handlers)) {}

    void OnSettled(PromiseStateBase& source) noexcept override {
        if (adopting_) {
            Forward(static_cast<PromiseState<Out>&>(source));
            return;
        }
        // The handlers go with this run, so what they capture is released once they have run.
        H handlers = std::move(*handlers_);
        handlers_.reset();
        try {
            if (source.Status() == PromiseStatus::Resolved) {
                SettleFrom(
                    [&]() -> decltype(auto) { return handlers.OnResolved(static_cast<PromiseState<In>&>(source)); });
            } else if constexpr (H::kHandlesRejection) {
                SettleFrom([&]() -> decltype(auto) { return handlers.OnRejected(source.Error()); });
            } else {
                if constexpr (H::kObservesRejection) handlers.Observe(source.Error());
                this->RejectOnce(source.Error());
            }
        } catch (...) {
            if (this->Status() == PromiseStatus::Pending && !adopting_) this->RejectOnce(std::current_exception());
        }
    }

    PromiseStateBase* AsState() noexcept override { return this; }

private:
    template <typename Call>
    void SettleFrom(Call&& call) {
        using R = decltype(call());
        if constexpr (std::is_void_v<R>) {
            static_assert(std::is_void_v<Out>, "a step that returns nothing yields a Promise<void>");
            call();
            this->Resolve();
        } else if constexpr (IsPromise<R>) {
            static_assert(std::is_same_v<ChainValue<R>, Out>, "both handlers of a step must yield the same type");
            Adopt(call());
        } else if constexpr (std::is_void_v<Out>) {
            static_assert(!sizeof(R*), "both handlers of a step must yield the same type");
        } else {
            static_assert(std::is_convertible_v<R, Out>, "both handlers of a step must yield the same type");
            ResolveWith<Out>(*this, Out(call()));
        }
    }

    void Adopt(const Promise<Out>& inner) {
        const auto& innerState = PromiseAccess::State(inner);
        if (innerState.get() == static_cast<PromiseState<Out>*>(this)) {
            throw std::logic_error(this->Sender().ToString() + " was handed itself to wait for");
        }
        adopting_ = true;
        innerState->Attach(std::static_pointer_cast<StepNode>(this->shared_from_this()));
    }

    void Forward(PromiseState<Out>& inner) noexcept {
        if (inner.Status() == PromiseStatus::Rejected) {
            this->RejectOnce(inner.Error());
            return;
        }
        try {
            if constexpr (std::is_void_v<Out>) {
                this->Resolve();
            } else {
                this->Resolve(inner.Value());
            }
        } catch (...) {
            if (this->Status() == PromiseStatus::Pending) this->RejectOnce(std::current_exception());
        }
    }

    std::optional<H> handlers_;
    bool adopting_ = false;
};

// The end of a chain (Done): runs its handlers and reports every failure that is left, or that a
// handler throws, to Promises::UnhandledException once, as coming from `sender`.
template <typename In, typename H>
class DoneNode final : public ContinuationNode {
public:
    DoneNode(H handlers, std::optional<PromiseSender> sender)
        : handlers_(std::move(handlers)), sender_(std::move(sender)) {}

    void OnSettled(PromiseStateBase& source) noexcept override {
        const PromiseSender sender = sender_ ? *sender_ : source.Sender();
        H handlers = std::move(*handlers_);
        handlers_.reset();
        try {
            if (source.Status() == PromiseStatus::Resolved) {
                Finish(sender,
                       [&]() -> decltype(auto) { return handlers.OnResolved(static_cast<PromiseState<In>&>(source)); });
            } else if constexpr (H::kHandlesRejection) {
                Finish(sender, [&]() -> decltype(auto) { return handlers.OnRejected(source.Error()); });
            } else {
                Promises::ReportUnhandled(sender, source.Error());
            }
        } catch (...) {
            Promises::ReportUnhandled(sender, std::current_exception());
        }
    }

private:
    template <typename Call>
    static void Finish(const PromiseSender& sender, Call&& call) {
        using R = decltype(call());
        if constexpr (IsPromise<R>) {
            // A handler's promise is part of the chain: its failure is reported as this chain's.
            using U = ChainValue<R>;
            auto end = std::make_shared<DoneNode<U, NoHandlers<U>>>(NoHandlers<U>{}, sender);
            PromiseAccess::State(call())->Attach(std::move(end));
        } else {
            call();
        }
    }

    std::optional<H> handlers_;
    std::optional<PromiseSender> sender_;
};

// All: one shared record per call, one node per input promise.
template <typename T>
struct AllRecord {
    using Result = std::conditional_t<std::is_void_v<T>, void, std::vector<T>>;
    using Slot = std::conditional_t<std::is_void_v<T>, bool, std::optional<T>>;

    AllRecord(std::shared_ptr<PromiseState<Result>> target, std::size_t count)
        : result(std::move(target)), slots(count), remaining(count) {}

    std::shared_ptr<PromiseState<Result>> result;
    std::vector<Slot> slots;
    std::size_t remaining;
};

template <typename T>
class AllNode final : public ContinuationNode {
public:
    AllNode(std::shared_ptr<AllRecord<T>> record, std::size_t index) : record_(std::move(record)), index_(index) {}

    void OnSettled(PromiseStateBase& source) noexcept override {
        AllRecord<T>& record = *record_;
        auto& result = *record.result;
        if (result.Status() != PromiseStatus::Pending) return; // an earlier input already failed
        if (source.Status() == PromiseStatus::Rejected) {
            record.slots.clear();
            result.RejectOnce(source.Error());
            return;
        }
        try {
            if constexpr (!std::is_void_v<T>)
                record.slots[index_].emplace(static_cast<PromiseState<T>&>(source).Value());
            if (--record.remaining > 0) return;
            if constexpr (std::is_void_v<T>) {
                result.Resolve();
            } else {
                std::vector<T> values;
                values.reserve(record.slots.size());
                for (auto& slot : record.slots) values.push_back(std::move(*slot));
                record.slots.clear();
                result.Resolve(std::move(values));
            }
        } catch (...) {
            if (result.Status() == PromiseStatus::Pending) result.RejectOnce(std::current_exception());
        }
    }

private:
    std::shared_ptr<AllRecord<T>> record_;
    std::size_t index_;
};

} // namespace Platform::detail
