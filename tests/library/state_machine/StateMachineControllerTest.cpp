/*
 * Checks the order in which a state machine makes, stops, prepares, begins, ticks and leaves its
 * states. The state classes write their calls into one shared journal, which the container injects
 * into them, and most expectations compare that journal with a full sequence. The fixture builds a
 * container around an actor object, binds the journal, the machine and the common states, and
 * resolves the machine before a test body runs. A test then starts states directly, or adds
 * transitions and steps engine frames. Journal entries pile up over a test, so some tests clear
 * them after their setup. The instance number in an entry tells a fresh state from an earlier one
 * of its class.
 */
#include <gmock/gmock.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "library/state_machine/AbstractState.h"
#include "library/state_machine/EntryTransition.h"
#include "library/state_machine/StateMachineController.h"
#include "library/state_machine/Transition.h"
#include "library/state_machine/Trigger.h"
#include "platform/core/SceneObject.h"
#include "platform/di/DiContainer.h"

namespace {

using Platform::DiContainer;
using Platform::Injector;
using testing::ElementsAre;
using namespace Vornkit::Assembly::StateMachine;

struct Journal {
    std::vector<std::string> entries;
    std::map<std::string, int> made; // instances per state class
    void Add(std::string entry) { entries.push_back(std::move(entry)); }
};

// Journals every call with its class name and instance number ("IdleState#1.begin").
class JournalingState : public AbstractState {
public:
    void Inject(Injector& injector) override {
        AbstractState::Inject(injector);
        // The journal has to be injected before the next two lines, which dereference it for the
        // number and for the note.
        injector.Field(journal_);
        // A map gives a new key the value zero, so the first instance of a class gets number 1.
        // The key is the run-time class: a state requested as ThrowState but made as
        // HumanThrowState is counted and noted as HumanThrowState#1.
        number_ = ++journal_->made[Platform::ShortTypeNameOf(*this)];
        Note("inject");
    }
    void Begin() override { Note("begin"); }
    void Tick() override { Note("tick"); }
    void PhysicsTick() override { Note("physics"); }
    void LateTick() override { Note("late"); }
    void Stop() override { Note("stop"); }

    using AbstractState::Finish;
    // Tests call this from their prepare actions too, which puts "prepare" into the same sequence
    // as the state's own calls.
    void Note(const std::string& call) {
        journal_->Add(Platform::ShortTypeNameOf(*this) + "#" + std::to_string(number_) + "." + call);
    }

protected:
    std::shared_ptr<Journal> journal_;

private:
    int number_ = 0;
};

class IdleState : public JournalingState {};
class ThrowState : public JournalingState {};
class HumanThrowState : public ThrowState {};
class WaitState : public JournalingState {};
class FinishState : public JournalingState {
public:
    bool hasWon = false;
};

// Finishes inside its own Begin.
class InstantState : public JournalingState {
public:
    void Begin() override {
        Note("begin");
        // If a transition matches the finished state, the machine moves on inside this call. The
        // note below then lands behind the next state's begin.
        Finish();
        Note("begin returns");
    }
};

class StateMachineTest : public TestSupport::EngineFixture {
protected:
    StateMachineTest() {
        actor_ = &CreateObject("Roll");
        container_ = DiContainer::Create();
        // The machine's own object is placed below this context object, so destroying the actor
        // takes the machine with it.
        container_->SetContextObject(*actor_, Platform::ContextKind::Object);
        // Default member initializers run before the constructor body, so journal_ already exists
        // here. Binding the instance makes the states write to the same journal that Entries()
        // reads.
        container_->Bind<Journal>().FromInstance(journal_);
        container_->Bind<StateMachineController>().AsSingle();
        container_->Bind<IdleState>().AsPerRequest();
        // Asking for the base type yields the derived class. This lets tests tell the requested
        // type from the concrete one in logs, type checks and transitions.
        container_->Bind<ThrowState>().To<HumanThrowState>().AsPerRequest();
        container_->Bind<WaitState>().AsPerRequest();
        container_->Bind<FinishState>().AsPerRequest();
        container_->Bind<InstantState>().AsPerRequest();
        // A plain pointer that does not keep the machine alive. It must not be used once actor_
        // has been destroyed.
        machine_ = &*container_->ResolveRef<StateMachineController>();
    }

    StateMachineController& Machine() { return *machine_; }
    std::vector<std::string>& Entries() { return journal_->entries; }
    template <typename T>
    T& Current() {
        // The current state must not be null here, since it is dereferenced unchecked. A state of
        // another type makes the reference cast throw std::bad_cast, which fails the test.
        return dynamic_cast<T&>(*Machine().CurrentState());
    }
    std::vector<std::string> StartLines() {
        std::vector<std::string> lines;
        for (const auto& message : LogMessages()) {
            // Other log lines are dropped, so expectations compare state entries alone and still
            // see their order and number.
            if (message.find("Starting state") != std::string::npos) lines.push_back(message);
        }
        return lines;
    }

    std::shared_ptr<Journal> journal_ = std::make_shared<Journal>();
    Platform::SceneObject* actor_ = nullptr;
    std::shared_ptr<DiContainer> container_;
    StateMachineController* machine_ = nullptr;
};

TEST_F(StateMachineTest, TheMachineIsMadeOnItsOwnObjectUnderTheActorWithItsContainer) {
    EXPECT_EQ(Machine().Owner().Parent(), actor_);
    EXPECT_EQ(Machine().CurrentState(), nullptr);
    EXPECT_TRUE(Machine().TransitionsEnabled());
    EXPECT_FALSE(Machine().IsState<IdleState>());
}

TEST_F(StateMachineTest, EveryEntryLogsOneLineWithTheConcreteClassAndMakesAFreshState) {
    // Both results are held until the comparison, so the second state cannot reuse the first one's
    // address and look like the same object.
    const auto first = Machine().StartState<ThrowState>();
    const auto second = Machine().StartState<ThrowState>();
    EXPECT_NE(first, second);
    EXPECT_TRUE(Machine().IsState<HumanThrowState>());
    EXPECT_TRUE(Machine().IsState<ThrowState>());
    EXPECT_FALSE(Machine().IsState<IdleState>());
    EXPECT_THAT(StartLines(), ElementsAre("[StateMachineController] Starting state HumanThrowState",
                                          "[StateMachineController] Starting state HumanThrowState"));
}

TEST_F(StateMachineTest, StartStateMakesTheNewStateBeforeStoppingTheOldOneAndPreparesBeforeBegin) {
    Machine().StartState<IdleState>();
    // Drops the inject and begin entries of the setup, leaving just what the change of state
    // causes.
    Entries().clear();
    bool oldWasCurrentDuringPrepare = false;
    Machine().StartState<FinishState>([&](FinishState& state) {
        state.hasWon = true;
        state.Note("prepare");
        // Read inside the prepare action: the old state has already been stopped at this point but
        // is still the current one, as the new state takes its place only after prepare.
        oldWasCurrentDuringPrepare = Machine().IsState<IdleState>();
    });
    // Making the new state first means that a failure to make it leaves the old one running;
    // AFailedEntryNeverLeavesAStoppedStateCurrent relies on this order.
    EXPECT_THAT(Entries(), ElementsAre("FinishState#1.inject", "IdleState#1.stop", "FinishState#1.prepare",
                                       "FinishState#1.begin"));
    EXPECT_TRUE(Current<FinishState>().hasWon);
    EXPECT_TRUE(oldWasCurrentDuringPrepare);
}

TEST_F(StateMachineTest, StartStateByRunTimeTypeStopsTheOldStateBeforeMakingTheNewOne) {
    Machine().StartState<IdleState>();
    Entries().clear();
    ClearLog();
    // This overload knows the type only at run time, so prepare receives an IState and has to cast
    // down before it can use Note.
    Machine().StartState(typeid(ThrowState),
                         [](IState& state) { dynamic_cast<JournalingState&>(state).Note("prepare"); });
    EXPECT_THAT(Entries(), ElementsAre("IdleState#1.stop", "HumanThrowState#1.inject", "HumanThrowState#1.prepare",
                                       "HumanThrowState#1.begin"));
    // The requested type, not the concrete class.
    EXPECT_THAT(StartLines(), ElementsAre("[StateMachineController] Starting state ThrowState"));

    // Journal is bound, so it can be resolved, but it is not a state and the cast fails. By then
    // the old state has been stopped, so the machine ends up with no current state.
    EXPECT_THROW(Machine().StartState(typeid(Journal)), std::bad_cast);
    EXPECT_EQ(Machine().CurrentState(), nullptr); // the stopped state does not go on ticking
}

TEST_F(StateMachineTest, EachFrameTicksPhysicsTicksThenLateTicksAndEvaluates) {
    Machine().AddTransition(std::make_shared<EntryTransition<IdleState>>([] { return true; }, nullptr));
    bool leave = false;
    Machine().AddTransition(
        std::make_shared<Transition<IdleState, WaitState>>([&](IdleState&) { return leave; }, nullptr));
    Step(1, 0.025f); // one physics step, before the first state exists
    // The entry transition is evaluated at the end of the frame, so the new state gets no physics
    // tick, tick or late tick in the frame that makes it.
    EXPECT_THAT(Entries(), ElementsAre("IdleState#1.inject", "IdleState#1.begin"));
    Entries().clear();
    leave = true;
    Step(1, 0.02f); // one physics step again
    // The old state still gets its full frame before the evaluation replaces it. WaitState begins
    // after the ticks have run, so it has no tick entry yet.
    EXPECT_THAT(Entries(), ElementsAre("IdleState#1.physics", "IdleState#1.tick", "IdleState#1.late",
                                       "WaitState#1.inject", "IdleState#1.stop", "WaitState#1.begin"));
}

TEST_F(StateMachineTest, OnlyTheFirstAddedOfSeveralApplicableTransitionsIsTaken) {
    // Both triggers set before one evaluation: the one added first wins and only its trigger is consumed.
    Trigger failTrigger, throwTrigger;
    int laterAsked = 0;
    Machine().AddTransition(std::make_shared<EntryTransition<IdleState>>([] { return true; }, nullptr));
    Machine().AddTransition(std::make_shared<Transition<IdleState, FinishState>>(
        [&](IdleState&) { return failTrigger.Value(); }, [&](FinishState&) { failTrigger.Consume(); }, nullptr));
    Machine().AddTransition(std::make_shared<Transition<IdleState, WaitState>>(
        [&](IdleState&) {
            ++laterAsked;
            return throwTrigger.Value();
        },
        [&](WaitState&) { throwTrigger.Consume(); }, nullptr));
    Step();
    ASSERT_TRUE(Machine().IsState<IdleState>());
    // The first step may already have asked the later condition. Resetting the count limits it to
    // the evaluation that sees both triggers set.
    laterAsked = 0;
    failTrigger.Set();
    throwTrigger.Set();
    Step();
    EXPECT_TRUE(Machine().IsState<FinishState>());
    EXPECT_FALSE(failTrigger.Value());
    // The second trigger stays set because the action that consumes it belongs to the transition
    // that was not taken. It would still be pending for a later evaluation.
    EXPECT_TRUE(throwTrigger.Value());
    // Evaluation stops at the first match, so conditions added later are not even called. Such
    // conditions must not be relied on for side effects.
    EXPECT_EQ(laterAsked, 0);
}

TEST_F(StateMachineTest, FinishingTwiceRaisesFinishedOnce) {
    const auto state = Machine().StartState<IdleState>();
    int raised = 0;
    state->Finished().Subscribe([&] { ++raised; });
    // No transition is added here, so the state stays current and both calls reach the same
    // unreplaced state.
    state->Finish();
    state->Finish();
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(state->IsFinished());
}

TEST_F(StateMachineTest, AStateThatFinishesInItsBeginIsLeftBeforeItsBeginReturns) {
    std::vector<std::string> leftAndEntered;
    Machine().AddTransition(std::make_shared<Transition<InstantState, WaitState>>(
        [](InstantState& state) { return state.IsFinished(); },
        [&](InstantState& left, WaitState& entered) {
            leftAndEntered = {Platform::ShortTypeNameOf(left), Platform::ShortTypeNameOf(entered)};
        }));
    Machine().StartState<InstantState>();
    // Finish() evaluates transitions at once, without a frame step. The whole change to WaitState
    // therefore nests inside InstantState's Begin, whose last note comes after WaitState has
    // begun.
    EXPECT_THAT(Entries(), ElementsAre("InstantState#1.inject", "InstantState#1.begin", "WaitState#1.inject",
                                       "InstantState#1.stop", "WaitState#1.begin", "InstantState#1.begin returns"));
    EXPECT_TRUE(Machine().IsState<WaitState>());
    EXPECT_THAT(leftAndEntered, ElementsAre("InstantState", "WaitState"));
}

TEST_F(StateMachineTest, TheEntryTransitionAppliesOnlyWithoutACurrentState) {
    int asked = 0;
    std::vector<std::string> entered;
    Machine().AddTransition(std::make_shared<EntryTransition<IdleState>>(
        [&] {
            ++asked;
            return true;
        },
        [&](IdleState& state) { entered.push_back(Platform::ShortTypeNameOf(state)); }));
    Step(3);
    // The first of the three frames asks and enters IdleState. In the other two a state is
    // current, so the condition is not called at all.
    EXPECT_EQ(asked, 1);
    EXPECT_THAT(entered, ElementsAre("IdleState"));

    Machine().StopState();
    EXPECT_EQ(Machine().CurrentState(), nullptr);
    EXPECT_THAT(Entries(), testing::Contains("IdleState#1.stop"));
    Step();
    EXPECT_EQ(asked, 2);
    // With no current state the entry transition applies again, and it makes a second instance
    // rather than restarting the stopped one.
    EXPECT_THAT(Entries(), testing::Contains("IdleState#2.begin"));
}

TEST_F(StateMachineTest, ATransitionFromABaseTypeLeavesEveryDerivedState) {
    Machine().AddTransition(std::make_shared<Transition<ThrowState, WaitState>>(
        [](ThrowState& state) { return state.IsFinished(); }, nullptr));
    auto human = Machine().StartState<ThrowState>();
    ASSERT_TRUE(Machine().IsState<HumanThrowState>());
    dynamic_cast<JournalingState&>(*human).Finish();
    // No Step is needed: finishing triggers the evaluation directly. The transition names
    // ThrowState but matches the derived HumanThrowState.
    EXPECT_TRUE(Machine().IsState<WaitState>());
}

TEST_F(StateMachineTest, WithTransitionsDisabledAFinishedStateStaysUntilTheyAreEnabledAgain) {
    Machine().AddTransition(std::make_shared<Transition<IdleState, WaitState>>(
        [](IdleState& state) { return state.IsFinished(); }, nullptr));
    auto idle = Machine().StartState<IdleState>();
    Machine().SetTransitionsEnabled(false);
    idle->Finish();
    Step(3);
    EXPECT_TRUE(Machine().IsState<IdleState>());
    EXPECT_THAT(Entries(), testing::Contains("IdleState#1.tick")); // a finished state still runs

    // The finish itself is not repeated. IsFinished() has stayed true meanwhile, so the evaluation
    // of the next frame finds the transition applicable.
    Machine().SetTransitionsEnabled(true);
    EXPECT_TRUE(Machine().IsState<IdleState>()); // nothing happens before the next evaluation
    Step();
    EXPECT_TRUE(Machine().IsState<WaitState>());
}

// Finishes from an outside event and then goes on with code of its own, as a state finishing in a
// tween's completion does.
class ListeningState : public JournalingState {
public:
    // Must be set by the prepare action, because Begin dereferences it without a check.
    Platform::Event<>* source = nullptr;
    void Begin() override {
        Note("begin");
        token_ = source->Subscribe([this] { OnSource(); });
    }
    void Stop() override {
        // When the state finishes through OnSource, this runs while source is still raising, so
        // the handler being removed is the one currently executing.
        source->Unsubscribe(token_);
        Note("stop");
    }

private:
    void OnSource() {
        Finish();
        Note("after finish"); // this state was left inside Finish()
    }
    Platform::EventToken token_;
};

TEST_F(StateMachineTest, AStateLeftInsideItsOwnFinishStaysAliveUntilTheNextFrame) {
    Platform::Event<> source;
    container_->Bind<ListeningState>().AsPerRequest();
    Machine().AddTransition(std::make_shared<Transition<ListeningState, WaitState>>(
        [](ListeningState& state) { return state.IsFinished(); }, nullptr));
    // A weak pointer keeps the test from owning the state, so expired() reports whether anything
    // else still holds it.
    std::weak_ptr<ListeningState> listening =
        Machine().StartState<ListeningState>([&](ListeningState& state) { state.source = &source; });

    source.Raise();
    EXPECT_THAT(Entries(), ElementsAre("ListeningState#1.inject", "ListeningState#1.begin", "WaitState#1.inject",
                                       "ListeningState#1.stop", "WaitState#1.begin", "ListeningState#1.after finish"));
    // OnSource goes on using the object after Finish() has returned, so the left state has to
    // outlive the change. It is let go by the next frame.
    EXPECT_FALSE(listening.expired());
    Step();
    EXPECT_TRUE(listening.expired());
}

TEST_F(StateMachineTest, DestroyingTheMachineStopsItsCurrentState) {
    Machine().StartState<IdleState>();
    // The machine sits below the actor and goes with it, so Machine() must not be called after
    // this line.
    GetEngine().DestroyImmediate(*actor_);
    EXPECT_THAT(Entries(), ElementsAre("IdleState#1.inject", "IdleState#1.begin", "IdleState#1.stop"));
}

TEST_F(StateMachineTest, AFailedEntryNeverLeavesAStoppedStateCurrent) {
    Machine().StartState<IdleState>();
    // Nothing is stopped before the new state is made.
    EXPECT_THROW(Machine().StartState<ListeningState>(), Platform::MissingBindingError);
    // ListeningState is not bound in this test, so making it throws while IdleState is still
    // untouched and stays current.
    EXPECT_TRUE(Machine().IsState<IdleState>());
    EXPECT_THAT(Entries(), ElementsAre("IdleState#1.inject", "IdleState#1.begin"));

    // Here the failure comes after IdleState has been stopped. Going back to it would leave a
    // stopped state current, so the machine holds none, and WaitState never begins.
    EXPECT_THROW(Machine().StartState<WaitState>([](WaitState&) { throw std::runtime_error("prepare failed"); }),
                 std::runtime_error);
    EXPECT_EQ(Machine().CurrentState(), nullptr);
    EXPECT_THAT(Entries(),
                ElementsAre("IdleState#1.inject", "IdleState#1.begin", "WaitState#1.inject", "IdleState#1.stop"));
}

TEST_F(StateMachineTest, ATransitionWithoutAConditionIsRefusedInEveryBuild) {
    EXPECT_THROW((EntryTransition<IdleState>(nullptr, nullptr)), std::invalid_argument);
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's argument. The two-argument and three-argument constructors are both covered, as each
    // takes its own condition.
    EXPECT_THROW((Transition<IdleState, WaitState>(nullptr, nullptr)), std::invalid_argument);
    EXPECT_THROW((Transition<IdleState, WaitState>(nullptr, nullptr, nullptr)), std::invalid_argument);
}

} // namespace
