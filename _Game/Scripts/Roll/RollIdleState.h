#pragma once

#include "library/state_machine/AbstractState.h"
#include "platform/core/Ref.h"

namespace Platform {
class Rigidbody;
}

namespace Tossmark {

// The roll in the thrower's hand: its body touches nothing and rides along with its parent.
class RollIdleState : public Vornkit::Assembly::StateMachine::AbstractState {
public:
    void Inject(Platform::Injector& injector) override;
    // The body stops detecting collisions and becomes kinematic.
    void Begin() override;

private:
    Platform::Ref<Platform::Rigidbody> rigidbody_;
};

} // namespace Tossmark
