#include "platform/promise/detail/PromiseState.h"

#include <atomic>
#include <cassert>
#include <stdexcept>
#include <vector>

namespace Platform::detail {

namespace {

std::atomic<std::uint64_t> lastPromiseId{0};

// How deep continuations are nested on this thread, and the promises whose continuations wait for
// the outermost call to run them.
struct DispatchContext {
    int depth = 0;
    std::vector<std::shared_ptr<PromiseStateBase>> deferred;
    std::size_t nextDeferred = 0;
};

thread_local DispatchContext dispatch;

class NestingScope {
public:
    NestingScope() { ++dispatch.depth; }
    ~NestingScope() { --dispatch.depth; }
    NestingScope(const NestingScope&) = delete;
    NestingScope& operator=(const NestingScope&) = delete;
};

} // namespace

PromiseStateBase::PromiseStateBase() : id_(lastPromiseId.fetch_add(1, std::memory_order_relaxed) + 1) {}

PromiseStateBase::~PromiseStateBase() { ReleaseNodes(std::move(head_)); }

void PromiseStateBase::RequirePending() const {
    if (status_ == PromiseStatus::Pending) return;
    const char* outcome = status_ == PromiseStatus::Resolved ? "resolved" : "rejected";
    throw std::logic_error(Sender().ToString() + " is already " + outcome + "; a promise settles only once");
}

void PromiseStateBase::Reject(std::exception_ptr error) {
    RequirePending();
    RejectOnce(std::move(error));
}

void PromiseStateBase::RejectOnce(std::exception_ptr error) noexcept {
    assert(status_ == PromiseStatus::Pending && "the library settles each of its promises once");
    if (status_ != PromiseStatus::Pending) return;
    // A rejection always carries a failure, so that handlers and ExceptionMessage have something.
    error_ =
        error ? std::move(error) : std::make_exception_ptr(std::logic_error("promise rejected without an exception"));
    status_ = PromiseStatus::Rejected;
    MarkSettled();
}

void PromiseStateBase::MarkResolved() noexcept {
    status_ = PromiseStatus::Resolved;
    MarkSettled();
}

void PromiseStateBase::MarkSettled() noexcept {
    if (!head_) return;
    if (dispatch.depth >= MaxNesting()) {
        Defer();
        return;
    }
    RunContinuations();
    if (dispatch.depth == 0) DrainDeferred();
}

void PromiseStateBase::Attach(std::shared_ptr<ContinuationNode> node) {
    // Pending, or still handing its outcome to earlier continuations: keep the attach order.
    if (status_ == PromiseStatus::Pending || deferred_ || head_) {
        Append(std::move(node));
        return;
    }
    if (dispatch.depth >= MaxNesting()) {
        Append(std::move(node));
        Defer();
        return;
    }
    {
        NestingScope scope;
        node->OnSettled(*this);
    }
    if (dispatch.depth == 0) DrainDeferred();
}

void PromiseStateBase::Append(std::shared_ptr<ContinuationNode> node) noexcept {
    ContinuationNode* raw = node.get();
    if (tail_ != nullptr) {
        tail_->next_ = std::move(node);
    } else {
        head_ = std::move(node);
    }
    tail_ = raw;
}

void PromiseStateBase::Defer() noexcept {
    if (deferred_) return;
    deferred_ = true;
    // Growing the queue can only fail for want of memory, which ends the program anyway.
    dispatch.deferred.push_back(shared_from_this());
}

void PromiseStateBase::RunContinuations() noexcept {
    NestingScope scope;
    // A continuation may drop the last handle to this promise.
    const auto keepAlive = shared_from_this();
    while (head_) {
        std::shared_ptr<ContinuationNode> node = std::move(head_);
        head_ = std::move(node->next_);
        if (!head_) tail_ = nullptr;
        node->OnSettled(*this);
    }
}

void PromiseStateBase::DrainDeferred() noexcept {
    while (dispatch.nextDeferred < dispatch.deferred.size()) {
        std::shared_ptr<PromiseStateBase> state = std::move(dispatch.deferred[dispatch.nextDeferred++]);
        state->deferred_ = false;
        state->RunContinuations();
    }
    dispatch.deferred.clear();
    dispatch.nextDeferred = 0;
}

void PromiseStateBase::ReleaseNodes(std::shared_ptr<ContinuationNode> list) noexcept {
    // A pending chain of thousands of steps owns its steps through these lists. Releasing them one
    // by one, and splicing in the list of each step that is about to die, keeps the stack flat.
    while (list) {
        std::shared_ptr<ContinuationNode> node = std::move(list);
        list = std::move(node->next_);
        if (node.use_count() != 1) continue;
        PromiseStateBase* state = node->AsState();
        if (state == nullptr || !state->head_) continue;
        state->tail_->next_ = std::move(list);
        list = std::move(state->head_);
        state->tail_ = nullptr;
    }
}

} // namespace Platform::detail
