#include "library/state_machine/StateMachineController.h"

#include <stdexcept>

#include "library/debug/DebugTools.h"
#include "platform/core/SceneObject.h"

namespace Vornkit::Assembly::StateMachine {

using Miscellaneous::Debug::DebugTools;

StateMachineController::StateMachineController() {
    // Room for the states left within one frame, so that leaving one allocates nothing.
    retired_.reserve(4);
}

StateMachineController::~StateMachineController() {
    if (state_) state_->Finished().Unsubscribe(this, &StateMachineController::OnStateFinished);
}

void StateMachineController::Inject(Platform::Injector& injector) { injector.Field(diContainer_); }

void StateMachineController::AddTransition(std::shared_ptr<AbstractTransition> transition) {
    transitions_.push_back(std::move(transition));
}

std::shared_ptr<IState> StateMachineController::StartState(const std::type_info& type,
                                                           std::function<void(IState&)> prepareCallback) {
    LogStarting(Platform::ShortTypeName(type));
    LeaveCurrent();
    std::shared_ptr<IState> next;
    try {
        next = Container().ResolveAs<IState>(type);
    } catch (...) {
        // The old state is stopped already; it must not go on ticking.
        Retire(std::move(state_));
        throw;
    }
    if (prepareCallback) {
        Enter(next, [&] { prepareCallback(*next); });
    } else {
        Enter(next, {});
    }
    return next;
}

void StateMachineController::StopState() {
    if (!state_) return;
    LeaveCurrent();
    Retire(std::move(state_));
}

void StateMachineController::OnFrame() {
    // No state code of this machine runs now: what was left last frame can go.
    retired_.clear();
    if (state_) state_->Tick();
}

void StateMachineController::OnPhysicsStep() {
    if (state_) state_->PhysicsTick();
}

void StateMachineController::OnLateFrame() {
    if (state_) state_->LateTick();
    EvaluateTransitions();
}

void StateMachineController::OnDestroy() { StopState(); }

Platform::DiContainer& StateMachineController::Container() const {
    if (!diContainer_) {
        throw std::logic_error("StateMachineController on \"" + Owner().Name() + "\": no container was injected");
    }
    return *diContainer_;
}

void StateMachineController::LogStarting(const std::string& stateName) const {
    DebugTools::Log(*this, "Starting state " + stateName);
}

void StateMachineController::LeaveCurrent() {
    if (!state_) return;
    stopping_ = true;
    try {
        state_->Stop();
    } catch (...) {
        stopping_ = false;
        throw;
    }
    stopping_ = false;
    state_->Finished().Unsubscribe(this, &StateMachineController::OnStateFinished);
}

void StateMachineController::Enter(const std::shared_ptr<IState>& next, const std::function<void()>& prepare) {
    if (prepare) {
        try {
            prepare();
        } catch (...) {
            // The old state is stopped already; it must not go on ticking.
            Retire(std::move(state_));
            throw;
        }
    }
    Retire(std::exchange(state_, next));
    next->Finished().Subscribe(this, &StateMachineController::OnStateFinished);
    next->Begin();
}

void StateMachineController::Retire(std::shared_ptr<IState> state) {
    if (state) retired_.push_back(std::move(state));
}

void StateMachineController::EvaluateTransitions() {
    if (!transitionsEnabled_) return;
    // By index: a callback may add transitions; the transitions themselves live on the heap.
    for (std::size_t i = 0; i < transitions_.size(); ++i) {
        AbstractTransition& transition = *transitions_[i];
        if (transition.CanTransition(state_.get())) {
            transition.DoTransition(*this);
            return;
        }
    }
}

void StateMachineController::OnStateFinished() {
    if (stopping_) return;
    EvaluateTransitions();
}

} // namespace Vornkit::Assembly::StateMachine
