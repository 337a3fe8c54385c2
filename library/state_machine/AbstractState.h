#pragma once

#include "library/state_machine/IState.h"
#include "platform/di/Injectable.h"
#include "platform/events/Event.h"

namespace Vornkit::Assembly::StateMachine {

// The base of every state. The per-frame operations are empty; a state overrides the ones it needs
// and, when it has collaborators, declares them in Inject (the state machine's container fills
// them before the state begins). Overrides of Finish call the base.
class AbstractState : public IState, public Platform::Injectable {
public:
    Platform::Event<>& Finished() override { return finished_; }
    bool IsFinished() const override { return isFinished_; }

    void Inject(Platform::Injector& /*injector*/) override {}

    void Begin() override {}
    void Tick() override {}
    void PhysicsTick() override {}
    void LateTick() override {}
    void Stop() override {}

protected:
    // Marks the state finished and raises Finished; does nothing when it is finished already.
    // The machine evaluates its transitions inside this call, so the next state may have begun
    // (and this one been stopped) when it returns; this object stays alive until the next frame.
    virtual void Finish();

    void SetIsFinished(bool isFinished) { isFinished_ = isFinished; }

private:
    Platform::Event<> finished_;
    bool isFinished_ = false;
};

} // namespace Vornkit::Assembly::StateMachine
