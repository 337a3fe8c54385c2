/*
 * Marks a state finished before raising its event, so nested calls return.
 */
#include "library/state_machine/AbstractState.h"

namespace Vornkit::Assembly::StateMachine {

void AbstractState::Finish() {
    if (isFinished_) return;
    isFinished_ = true;
    finished_.Raise();
}

} // namespace Vornkit::Assembly::StateMachine
