#pragma once

#include <functional>
#include <memory>
#include <typeinfo>

#include "library/state_machine/AbstractTransition.h"
#include "library/state_machine/StateMachineController.h"

namespace Vornkit::Assembly::StateMachine {

// Leaves a TFrom (or a state derived from it) for a new TTo when its condition holds.
template <typename TFrom, typename TTo>
class Transition : public AbstractTransition {
public:
    using ConditionFunction = std::function<bool(TFrom&)>;
    using PrepareFunction = std::function<void(TTo&)>;
    using TransitionFunction = std::function<void(TFrom& left, TTo& entered)>;

    // `condition` is required; `onTransitionCallback` may be empty.
    Transition(ConditionFunction condition, TransitionFunction onTransitionCallback)
        : condition_(std::move(condition)), onTransitionCallback_(std::move(onTransitionCallback)) {
        RequireCondition(condition_);
    }
    // `prepareCallback` runs on the new state before it begins; either callback may be empty.
    Transition(ConditionFunction condition, PrepareFunction prepareCallback, TransitionFunction onTransitionCallback)
        : condition_(std::move(condition)),
          prepareCallback_(std::move(prepareCallback)),
          onTransitionCallback_(std::move(onTransitionCallback)) {
        RequireCondition(condition_);
    }

    const ConditionFunction& Condition() const { return condition_; }
    const PrepareFunction& PrepareCallback() const { return prepareCallback_; }
    const TransitionFunction& OnTransitionCallback() const { return onTransitionCallback_; }

    bool CanTransition(IState* currentState) override {
        TFrom* from = AsFrom(currentState);
        return from != nullptr && condition_(*from);
    }

    // Starts a TTo; then the on-transition callback receives the left state and the TTo started.
    void DoTransition(StateMachineController& stateMachineController) override {
        const std::shared_ptr<TFrom> left = std::dynamic_pointer_cast<TFrom>(stateMachineController.CurrentState());
        std::shared_ptr<TTo> next = stateMachineController.StartState<TTo>(prepareCallback_);
        if (onTransitionCallback_ && left) onTransitionCallback_(*left, *next);
    }

private:
    // Transitions are asked every frame: the cast is redone only when the state object or its type
    // changes (an object of the same type at the same address casts the same way).
    TFrom* AsFrom(IState* state) {
        if (state == nullptr) return nullptr;
        const std::type_info* type = &typeid(*state);
        if (state != castState_ || type != castType_) {
            castState_ = state;
            castType_ = type;
            castFrom_ = dynamic_cast<TFrom*>(state);
        }
        return castFrom_;
    }

    IState* castState_ = nullptr;
    const std::type_info* castType_ = nullptr;
    TFrom* castFrom_ = nullptr;
    ConditionFunction condition_;
    PrepareFunction prepareCallback_;
    TransitionFunction onTransitionCallback_;
};

} // namespace Vornkit::Assembly::StateMachine
