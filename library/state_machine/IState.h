#pragma once

#include "platform/events/Event.h"

namespace Vornkit::Assembly::StateMachine {

// A state of a state machine: a plain object (std::shared_ptr-owned) that the machine begins,
// ticks every frame, every physics step and after all updates while it is current, and stops when
// it is left. It raises Finished at most once to ask the machine to evaluate its transitions.
class IState {
public:
    virtual ~IState() = default;

    // Raised when the state finishes; subscribe and unsubscribe here.
    virtual Platform::Event<>& Finished() = 0;
    virtual bool IsFinished() const = 0;
    virtual void Begin() = 0;
    virtual void Tick() = 0;
    virtual void PhysicsTick() = 0;
    virtual void LateTick() = 0;
    virtual void Stop() = 0;
};

} // namespace Vornkit::Assembly::StateMachine
