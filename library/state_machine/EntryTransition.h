#pragma once

#include <functional>
#include <memory>

#include "library/state_machine/AbstractTransition.h"
#include "library/state_machine/StateMachineController.h"

namespace Vornkit::Assembly::StateMachine {

// Enters the first state: it applies only while no state is current, when its condition holds.
template <typename T>
class EntryTransition : public AbstractTransition {
public:
    using ConditionFunction = std::function<bool()>;
    using Callback = std::function<void(T&)>;

    // `condition` is required; `onTransitionCallback` may be empty.
    EntryTransition(ConditionFunction condition, Callback onTransitionCallback)
        : condition_(std::move(condition)), onTransitionCallback_(std::move(onTransitionCallback)) {
        RequireCondition(condition_);
    }
    // `prepareCallback` runs on the new state before it begins; either callback may be empty.
    EntryTransition(ConditionFunction condition, Callback prepareCallback, Callback onTransitionCallback)
        : condition_(std::move(condition)),
          prepareCallback_(std::move(prepareCallback)),
          onTransitionCallback_(std::move(onTransitionCallback)) {
        RequireCondition(condition_);
    }

    const ConditionFunction& Condition() const { return condition_; }
    const Callback& OnTransitionCallback() const { return onTransitionCallback_; }

    bool CanTransition(IState* currentState) override { return currentState == nullptr && condition_(); }

    // Starts a T; then the on-transition callback receives the T that was started.
    void DoTransition(StateMachineController& stateMachineController) override {
        std::shared_ptr<T> next = stateMachineController.StartState<T>(prepareCallback_);
        if (onTransitionCallback_) onTransitionCallback_(*next);
    }

private:
    ConditionFunction condition_;
    Callback prepareCallback_;
    Callback onTransitionCallback_;
};

} // namespace Vornkit::Assembly::StateMachine
