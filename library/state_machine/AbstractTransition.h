#pragma once

#include <stdexcept>

namespace Vornkit::Assembly::StateMachine {

class IState;
class StateMachineController;

// A way out of the current state (or into the first one). The machine asks its transitions in the
// order they were added and takes the first whose CanTransition answers true.
class AbstractTransition {
public:
    virtual ~AbstractTransition() = default;

    // Whether the transition applies to `currentState` (nullptr when no state is current).
    virtual bool CanTransition(IState* currentState) = 0;
    // Enters the transition's target state on `stateMachineController`.
    virtual void DoTransition(StateMachineController& stateMachineController) = 0;

protected:
    // Checked in every build: a transition without a condition would fail only when first asked.
    template <typename Condition>
    static void RequireCondition(const Condition& condition) {
        if (!condition) throw std::invalid_argument("a transition needs a condition");
    }
};

} // namespace Vornkit::Assembly::StateMachine
