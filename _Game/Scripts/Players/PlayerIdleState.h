#pragma once

#include "library/state_machine/AbstractState.h"

namespace Tossmark {

// The player stands until the level gives it control.
class PlayerIdleState : public Vornkit::Assembly::StateMachine::AbstractState {};

} // namespace Tossmark
