#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "library/state_machine/AbstractTransition.h"
#include "library/state_machine/IState.h"
#include "platform/core/Component.h"
#include "platform/di/DiContainer.h"
#include "platform/di/Injectable.h"

namespace Vornkit::Assembly::StateMachine {

// Drives one actor: at most one current state and an ordered list of transitions. Every state it
// enters is resolved afresh from the container of the actor's context (so it is constructed and
// injected there). Every frame it ticks the current state, every physics step it physics-ticks
// it, and after all updates it late-ticks it and then evaluates the transitions; a state that
// finishes makes it evaluate them at once.
//
// Evaluating: nothing while TransitionsEnabled is false; else the transitions are asked in the
// order they were added and the first that can transition does; an exception from a condition or
// a callback ends the walk and reaches whoever caused the evaluation.
//
// A state left by the machine stays alive until the machine's next frame, so code of its own that
// is still running (the rest of a Finish) never runs on a freed object. A machine that is destroyed
// stops its current state.
class StateMachineController : public Platform::Component, public Platform::Injectable {
public:
    StateMachineController();
    ~StateMachineController() override;

    // The container of the context that created the machine.
    void Inject(Platform::Injector& injector) override;

    bool TransitionsEnabled() const { return transitionsEnabled_; }
    void SetTransitionsEnabled(bool enabled) { transitionsEnabled_ = enabled; }

    // The current state, or null.
    const std::shared_ptr<IState>& CurrentState() const { return state_; }

    // Appends a transition (no check for duplicates). Owners add theirs once, on their first frame.
    void AddTransition(std::shared_ptr<AbstractTransition> transition);

    // Enters a new T at once, bypassing the transitions, in this order: resolve a T (constructed
    // and injected); log "Starting state <its concrete class>"; stop the current state and
    // unsubscribe from it; call `prepareCallback` with the new state; make it current and
    // subscribe to its Finished; Begin it. Returns the new state.
    // Throws MissingBindingError when T is not bound; the current state is then left as it was.
    // When the prepare callback throws, the stopped state is no longer current and nothing begins.
    template <typename T>
    std::shared_ptr<T> StartState(std::function<void(T&)> prepareCallback = {});

    // The same for a state type known at run time, in another order: log "Starting state <type>";
    // stop the current state and unsubscribe; resolve `type` and take it as an IState (an object
    // that is not one is std::bad_cast); then prepare, make current, Begin. When the resolve fails
    // the machine is left without a current state.
    std::shared_ptr<IState> StartState(const std::type_info& type, std::function<void(IState&)> prepareCallback = {});

    // True when the current state is a T (or derives from it); false without a current state.
    template <typename T>
    bool IsState() const {
        return dynamic_cast<T*>(state_.get()) != nullptr;
    }

    // Stops the current state, if any, unsubscribes from it and clears the current state.
    void StopState();

    void OnFrame() override;
    void OnPhysicsStep() override;
    void OnLateFrame() override;
    void OnDestroy() override;

private:
    Platform::DiContainer& Container() const;
    void LogStarting(const std::string& stateName) const;
    // Step 3: Stop() and unsubscribe; the stopped state stays current until it is replaced.
    void LeaveCurrent();
    // Steps 4 to 6.
    void Enter(const std::shared_ptr<IState>& next, const std::function<void()>& prepare);
    void Retire(std::shared_ptr<IState> state);
    void EvaluateTransitions();
    void OnStateFinished();

    std::shared_ptr<Platform::DiContainer> diContainer_;
    std::shared_ptr<IState> state_;
    std::vector<std::shared_ptr<AbstractTransition>> transitions_;
    std::vector<std::shared_ptr<IState>> retired_; // left states, released on the next frame
    bool transitionsEnabled_ = true;
    bool stopping_ = false; // inside a state's Stop(): its Finished does not evaluate
};

template <typename T>
std::shared_ptr<T> StateMachineController::StartState(std::function<void(T&)> prepareCallback) {
    static_assert(std::is_base_of_v<IState, T>, "StartState<T>: T is a state (derives from IState)");
    std::shared_ptr<T> next = Container().template Resolve<T>();
    LogStarting(Platform::ShortTypeNameOf(*next));
    LeaveCurrent();
    if (prepareCallback) {
        Enter(next, [&] { prepareCallback(*next); });
    } else {
        Enter(next, {});
    }
    return next;
}

} // namespace Vornkit::Assembly::StateMachine
