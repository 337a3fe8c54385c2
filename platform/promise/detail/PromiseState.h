#pragma once
// Internal to platform/promise: the shared state behind a Promise handle and the continuation list.

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/promise/PromiseSender.h"
#include "platform/promise/PromiseStatus.h"

namespace Platform::detail {

class PromiseStateBase;

// Work to run once a promise settles: the next step of a chain, a chain end, a slot of All.
// A node sits in at most one promise's list at a time, linked through next_.
class ContinuationNode {
public:
    ContinuationNode() = default;
    virtual ~ContinuationNode() = default;
    ContinuationNode(const ContinuationNode&) = delete;
    ContinuationNode& operator=(const ContinuationNode&) = delete;

    // Called once with the settled promise. Catches everything user code throws.
    virtual void OnSettled(PromiseStateBase& source) noexcept = 0;
    // The node as a promise state when it is one (a chain step), so that destroying a long chain can
    // unlink it without recursion.
    virtual PromiseStateBase* AsState() noexcept { return nullptr; }

private:
    friend class PromiseStateBase;
    std::shared_ptr<ContinuationNode> next_;
};

// Status, failure, identity and continuations of one promise; the value lives in PromiseState<T>.
//
// Continuations run in the order they were attached. One attached to a settled promise runs at
// once, inside Attach. To bound stack use, continuations nested deeper than MaxNesting() (a long
// pending chain settling at once, a long flattened chain) are queued instead and run, in order,
// before the outermost settle or attach call returns.
class PromiseStateBase : public std::enable_shared_from_this<PromiseStateBase> {
public:
    PromiseStateBase();
    virtual ~PromiseStateBase();
    PromiseStateBase(const PromiseStateBase&) = delete;
    PromiseStateBase& operator=(const PromiseStateBase&) = delete;

    PromiseStatus Status() const { return status_; }
    const std::exception_ptr& Error() const { return error_; }
    std::uint64_t Id() const { return id_; }
    const std::shared_ptr<const std::string>& SharedName() const { return name_; }
    void SetName(std::shared_ptr<const std::string> name) { name_ = std::move(name); }
    PromiseSender Sender() const { return PromiseSender(id_, name_); }

    void Attach(std::shared_ptr<ContinuationNode> node);

    // Throws std::logic_error when the promise is already settled; the state is then unchanged.
    void Reject(std::exception_ptr error);
    // For the library's own nodes, which settle a state exactly once.
    void RejectOnce(std::exception_ptr error) noexcept;

    static constexpr int MaxNesting() { return 64; }

protected:
    // Throws std::logic_error naming the promise unless it is pending.
    void RequirePending() const;
    // Records the outcome (the value is already stored) and runs the continuations.
    void MarkResolved() noexcept;

private:
    void MarkSettled() noexcept;
    void Append(std::shared_ptr<ContinuationNode> node) noexcept;
    void Defer() noexcept;
    void RunContinuations() noexcept;
    static void DrainDeferred() noexcept;
    static void ReleaseNodes(std::shared_ptr<ContinuationNode> list) noexcept;

    std::shared_ptr<ContinuationNode> head_;
    ContinuationNode* tail_ = nullptr;
    std::exception_ptr error_;
    std::shared_ptr<const std::string> name_;
    std::uint64_t id_;
    PromiseStatus status_ = PromiseStatus::Pending;
    bool deferred_ = false;
};

// The state of a promise of T: adds the value, read by every continuation.
template <typename T>
class PromiseState : public PromiseStateBase {
public:
    // Throws std::logic_error when already settled.
    void Resolve(T value) {
        RequirePending();
        value_.emplace(std::move(value));
        MarkResolved();
    }
    const T& Value() const { return *value_; }

private:
    std::optional<T> value_;
};

template <>
class PromiseState<void> : public PromiseStateBase {
public:
    void Resolve() {
        RequirePending();
        MarkResolved();
    }
};

} // namespace Platform::detail
