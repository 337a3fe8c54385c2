/*
 * Pins down what happens within one engine frame and in which order. Systems and components write
 * a short word to a shared journal whenever they are called, and the tests step the engine by a
 * chosen number of frames and seconds and compare the journal with the expected sequence. Many
 * tests clear the journal after setup so that creation and enabling do not mix with frame calls.
 * Others look at the sizes of the engine's internal lists, at its clocks, and at its state after a
 * callback has thrown. A step of 0.02 seconds runs physics once, while 0.001 is too short for it
 * and keeps physics out of the journal.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "Recorder.h"
#include "platform/core/Application.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Transform.h"

namespace {

using Platform::Component;
using testing::ElementsAre;
using TestSupport::RecordingComponent;

class EngineFrameTest : public TestSupport::EngineFixture {
protected:
    std::vector<std::string> journal;
};

// Notes each system phase under its own word, so its place among the component callbacks can be
// seen.
class PhaseSystem : public Platform::EngineSystem {
public:
    explicit PhaseSystem(std::vector<std::string>& journal) : journal_(journal) {}
    void OnInputPhase() override { journal_.push_back("sys.input"); }
    void OnPhysicsStep(float) override { journal_.push_back("sys.step"); }
    void OnPhysicsReports() override { journal_.push_back("sys.reports"); }
    void OnTweenPhase() override { journal_.push_back("sys.tweens"); }
    void OnRenderPhase() override { journal_.push_back("sys.render"); }
    void OnEndOfFrame() override { journal_.push_back("sys.end"); }

private:
    std::vector<std::string>& journal_;
};

// Shows where routines resume within a frame.
class RoutineNoter : public Component {
public:
    explicit RoutineNoter(std::vector<std::string>& journal) : journal_(journal) {}
    void OnCreate() override { StartRoutine(Run()); }
    Platform::Routine Run() {
        for (;;) {
            // The wait comes before the note, so starting the routine in OnCreate writes nothing
            // and the journal holds only "a.create" and "a.enable" before the first step.
            co_await Platform::NextFrame{};
            journal_.push_back("routine");
        }
    }

private:
    std::vector<std::string>& journal_;
};

TEST_F(EngineFrameTest, CallsThePhasesOfAFrameInOrder) {
    GetEngine().AddSystem<PhaseSystem>(journal);
    auto& object = CreateObject("A");
    object.AddComponent<RecordingComponent>(journal, "a");
    object.AddComponent<RoutineNoter>(journal);
    EXPECT_THAT(journal, ElementsAre("a.create", "a.enable"));
    journal.clear();

    Step(1, 0.02f);
    // First frames run ahead of physics, routines resume between OnFrame and the tweens, and
    // OnLateFrame sees the tweened values before rendering.
    EXPECT_THAT(journal, ElementsAre("sys.input", "a.first", "a.physics", "sys.step", "sys.reports", "a.frame",
                                     "routine", "sys.tweens", "a.late", "sys.render", "sys.end"));
}

// Takes part in rendering only, and in the input phase through an override inherited from its base.
class InputBase : public Platform::EngineSystem {
public:
    explicit InputBase(std::vector<std::string>& journal) : journal_(journal) {}
    void OnInputPhase() override { journal_.push_back("base.input"); }

protected:
    std::vector<std::string>& journal_;
};

class RenderOnlySystem : public InputBase {
public:
    using InputBase::InputBase;
    void OnRenderPhase() override { journal_.push_back("late.render"); }
};

TEST_F(EngineFrameTest, SystemsTakePartInThePhasesTheyOverrideInTheOrderTheyWereAdded) {
    // The phases are worked out at compile time from the type. The input bit must be there
    // although the override sits in the base class, and no other phase may be set.
    static_assert(Platform::SystemPhasesOf<RenderOnlySystem>() ==
                  (Platform::PhaseBit(Platform::kInputPhase) | Platform::PhaseBit(Platform::kRenderPhase)));
    GetEngine().AddSystem<PhaseSystem>(journal);
    GetEngine().AddSystem<RenderOnlySystem>(journal);
    Step(1, 0.02f);
    // Within a phase the system added first goes first, hence "sys.input" before "base.input".
    EXPECT_THAT(journal, ElementsAre("sys.input", "base.input", "sys.step", "sys.reports", "sys.tweens", "sys.render",
                                     "late.render", "sys.end"));
}

TEST_F(EngineFrameTest, RunsAsManyFixedStepsAsGameTimeAllows) {
    auto& object = CreateObject("A");
    object.AddComponent<RecordingComponent>(journal, "a");
    auto steps = [&] { return std::count(journal.begin(), journal.end(), "a.physics"); };

    Step(1, 0.05f); // 2.5 steps of 0.02: two now, the half carried over
    EXPECT_EQ(steps(), 2);
    // The 0.01 left over from the previous frame and this 0.01 make one more full step of 0.02.
    Step(1, 0.01f);
    EXPECT_EQ(steps(), 3);

    GetEngine().GetTime().SetTimeScale(0.0f);
    // Half a second of real time passes here, which would be 25 steps at normal speed.
    Step(10, 0.05f);
    EXPECT_EQ(steps(), 3) << "time scale 0 stops physics";
}

TEST_F(EngineFrameTest, FrameCallsComeInCreationOrder) {
    auto& object = CreateObject("A");
    object.AddComponent<RecordingComponent>(journal, "a");
    object.AddComponent<RecordingComponent>(journal, "b");
    journal.clear();
    Step(1, 0.02f);
    // A whole pass finishes over all components before the next pass begins: "b" gets its first
    // frame before "a" gets its physics step.
    EXPECT_THAT(journal,
                ElementsAre("a.first", "b.first", "a.physics", "b.physics", "a.frame", "b.frame", "a.late", "b.late"));
}

TEST_F(EngineFrameTest, AComponentCreatedDuringTheFirstFramePassStartsInTheSamePass) {
    class Spawner : public Component {
    public:
        explicit Spawner(std::vector<std::string>& journal) : journal_(journal) {}
        // Adds to the list of waiting components while the engine is going through that list, so
        // the pass must cope with it growing and must also reach the new entry.
        void OnFirstFrame() override { Owner().AddComponent<RecordingComponent>(journal_, "spawned"); }

    private:
        std::vector<std::string>& journal_;
    };
    CreateObject("A").AddComponent<Spawner>(journal);
    Step(1, 0.001f);
    EXPECT_THAT(journal,
                ElementsAre("spawned.create", "spawned.enable", "spawned.first", "spawned.frame", "spawned.late"));
}

TEST_F(EngineFrameTest, AComponentCreatedDuringOnFrameWaitsForTheNextFrame) {
    class Spawner : public Component {
    public:
        explicit Spawner(std::vector<std::string>& journal) : journal_(journal) {}
        void OnFrame() override {
            // The flag keeps the second step from spawning another component, which would spoil
            // the second journal check.
            if (!spawned_) Owner().AddComponent<RecordingComponent>(journal_, "spawned");
            spawned_ = true;
        }

    private:
        std::vector<std::string>& journal_;
        bool spawned_ = false;
    };
    CreateObject("A").AddComponent<Spawner>(journal);
    Step(1, 0.001f);
    // Creation and enabling happen at once inside AddComponent; only the frame calls are put off.
    EXPECT_THAT(journal, ElementsAre("spawned.create", "spawned.enable"));
    journal.clear();
    Step(1, 0.001f);
    EXPECT_THAT(journal, ElementsAre("spawned.first", "spawned.frame", "spawned.late"));
}

TEST_F(EngineFrameTest, DisabledComponentsAndInactiveObjectsGetNoFrameCalls) {
    auto& parent = CreateObject("Parent");
    auto& child = CreateObject("Child", &parent);
    auto& onChild = child.AddComponent<RecordingComponent>(journal, "c");
    auto& onParent = parent.AddComponent<RecordingComponent>(journal, "p");
    onParent.SetEnabled(false);
    journal.clear();

    Step(1, 0.001f);
    // The child still runs, because disabling a component on the parent does not deactivate the
    // parent object.
    EXPECT_THAT(journal, ElementsAre("c.first", "c.frame", "c.late"));

    journal.clear();
    parent.SetActive(false);
    // Activity in the hierarchy depends on the parents, while the object's own flag stays as it
    // was set, so the child comes back by itself when the parent does.
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_THAT(journal, ElementsAre("c.disable")) << "the disabled component gets no OnDisable";
    Step(1, 0.001f);
    EXPECT_THAT(journal, ElementsAre("c.disable"));

    journal.clear();
    parent.SetActive(true);
    onParent.SetEnabled(true);
    // Activating the parent enables only "c"; "p" stays silent until its own switch is turned on.
    EXPECT_THAT(journal, ElementsAre("c.enable", "p.enable"));
    journal.clear();
    Step(1, 0.001f);
    // Reactivation does not repeat "c.first". "p" was added after "c", so it comes second in each
    // pass although it sits on the parent object.
    EXPECT_THAT(journal, ElementsAre("p.first", "c.frame", "p.frame", "c.late", "p.late"))
        << "a started component keeps its creation order; the late one gets its first frame now";
    EXPECT_TRUE(onChild.HasStarted());
}

TEST_F(EngineFrameTest, ComponentsTakePartOnlyInThePassesTheyOverride) {
    class Idle : public Component {};
    class Framer : public Component {
    public:
        void OnFrame() override {}
    };
    // A final class cannot be derived from, so the lookup of overridden callbacks must work
    // without doing so.
    class SealedLate final : public Component {
    public:
        void OnLateFrame() override {}
    };
    // An override that is not public must be found as well.
    class HiddenPhysics : public Component {
    protected:
        void OnPhysicsStep() override {}
    };
    auto& object = CreateObject("A");
    object.AddComponent<Idle>();
    object.AddComponent<Framer>();
    // Two components were added but only Framer overrides a frame callback, so Idle takes no place
    // in the list and costs nothing per frame.
    EXPECT_EQ(GetEngine().FrameListSize(), 1u);
    EXPECT_EQ(Platform::FrameCallbacksOf<Idle>(), Platform::kNoFrameCallbacks);
    EXPECT_EQ(Platform::FrameCallbacksOf<Framer>(), Platform::kOnFrame);
    EXPECT_EQ(Platform::FrameCallbacksOf<SealedLate>(), Platform::kOnLateFrame) << "final classes are probed too";
    EXPECT_EQ(Platform::FrameCallbacksOf<HiddenPhysics>(), Platform::kOnPhysicsStep);
}

TEST_F(EngineFrameTest, TimeFollowsTheScaleExceptUnscaledAndRealTime) {
    auto& time = GetEngine().GetTime();
    time.SetTimeScale(0.5f);
    Step(10, 0.1f);
    // Ten frames of 0.1 seconds are 1.0 second of real time, and half of that, 0.5, at scale 0.5.
    // Each frame's scaled delta is 0.05.
    EXPECT_NEAR(time.GameTime(), 0.5, 1e-5);
    EXPECT_NEAR(time.UnscaledTime(), 1.0, 1e-5);
    EXPECT_NEAR(time.RealTimeSinceStartup(), 1.0, 1e-5);
    EXPECT_FLOAT_EQ(time.DeltaTime(), 0.05f);
    EXPECT_EQ(time.FrameCount(), 10);

    Step(1, 5.0f);
    EXPECT_FLOAT_EQ(time.UnscaledDeltaTime(), time.MaximumDeltaTime()) << "a stall is clamped";
    // Real time counts the full stall: 1 second from before plus 5.
    EXPECT_NEAR(time.RealTimeSinceStartup(), 6.0, 1e-5) << "real time is not";
}

TEST_F(EngineFrameTest, PauseAndQuitReachLiveComponentsAndSubscribers) {
    class Listener : public Component {
    public:
        void OnApplicationPause(bool paused) override { calls.push_back(paused ? "pause" : "resume"); }
        void OnApplicationQuit() override { calls.push_back("quit"); }
        std::vector<std::string> calls;
    };
    auto& listener = CreateObject("L").AddComponent<Listener>();
    std::vector<bool> events;
    GetEngine().GetApplication().Paused().Subscribe([&](bool p) { events.push_back(p); });

    GetEngine().NotifyApplicationPause(true);
    // A repeated pause is not a change, so neither the component nor the subscriber hears of it
    // twice.
    GetEngine().NotifyApplicationPause(true);
    GetEngine().NotifyApplicationPause(false);
    GetEngine().NotifyApplicationQuit();
    EXPECT_THAT(listener.calls, ElementsAre("pause", "resume", "quit"));
    EXPECT_THAT(events, ElementsAre(true, false));
}

// Throws once from the callback it is armed for.
class Thrower : public Component {
public:
    explicit Thrower(std::string call) : call_(std::move(call)) {}
    void OnFirstFrame() override { MaybeThrow("first"); }
    void OnPhysicsStep() override { MaybeThrow("physics"); }
    void OnFrame() override { MaybeThrow("frame"); }
    void OnLateFrame() override { MaybeThrow("late"); }
    void OnDestroy() override { MaybeThrow("destroy"); }

private:
    // The armed name is cleared before the throw, so the callback fails once and the frames
    // stepped afterwards run normally.
    void MaybeThrow(const char* call) {
        if (call_ != call) return;
        call_.clear();
        throw std::runtime_error(call);
    }
    std::string call_;
};

// Filler with a single frame callback, created in large numbers to fill the frame list.
class Framer : public Component {
public:
    void OnFrame() override {}
};

// Each round makes one callback throw out of Step and then checks that the engine still runs
// complete frames. The engine is kept between rounds, so a list left half processed in one round
// would also show up in the next.
TEST_F(EngineFrameTest, ACallbackThatThrowsLeavesEveryPassReadyForTheNextFrame) {
    for (const char* call : {"first", "physics", "frame", "late", "destroy"}) {
        SCOPED_TRACE(call);
        const bool onDestroy = std::string(call) == "destroy";
        auto& thrower = CreateObject("Thrower");
        thrower.AddComponent<Thrower>(call);
        auto& survivor = CreateObject("Survivor");
        survivor.AddComponent<RecordingComponent>(journal, "s");
        // These references turn false once their object is destroyed, which is how the test sees
        // that the destruction really went through.
        std::vector<Platform::Ref<Platform::SceneObject>> framers;
        for (int i = 0; i < 1000; ++i) framers.emplace_back(&CreateObject("Framer").AddComponent<Framer>().Owner());
        // For the destroy case everything is started by a normal frame first. The two destructions
        // are then queued, so that the exception comes out of the next step with work still
        // waiting behind it.
        if (onDestroy) {
            Step(1, 0.02f);
            GetEngine().Destroy(thrower);
            GetEngine().Destroy(*framers.front()); // in the same batch, after the one that fails
        }

        EXPECT_THROW(Step(1, 0.02f), std::runtime_error);
        // The flag must be reset even when the exception leaves from the middle of a physics step.
        EXPECT_FALSE(GetEngine().GetTime().InPhysicsStep());
        for (const auto& framer : framers) {
            // A framer from the failed batch may already be gone, so each reference is tested
            // before use.
            if (framer) GetEngine().Destroy(*framer);
        }
        journal.clear();
        Step(2, 0.02f);
        EXPECT_TRUE(std::none_of(framers.begin(), framers.end(), [](const auto& f) { return bool(f); }));
        // The survivor and the thrower both override OnFrame, which makes 2 entries; in the
        // destroy round the thrower is gone and 1 remains.
        EXPECT_EQ(GetEngine().FrameListSize(), onDestroy ? 1u : 2u) << "the lists were compacted again";
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "s.frame"), 2);
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "s.late"), 2);
        // Removed at once, so the next round starts with no objects from this one; in the destroy
        // round the thrower no longer exists.
        if (!onDestroy) GetEngine().DestroyImmediate(thrower);
        GetEngine().DestroyImmediate(survivor);
    }
}

TEST_F(EngineFrameTest, AComponentThatIsNeverEnabledIsNotVisitedEveryFrame) {
    auto& sleeper = CreateObject("Sleeper");
    auto& early = sleeper.AddComponent<RecordingComponent>(journal, "early");
    early.SetEnabled(false);
    auto& later = CreateObject("Later").AddComponent<RecordingComponent>(journal, "later");
    later.SetEnabled(false);
    Step(1, 0.001f);
    // A disabled component must leave the waiting list instead of being checked again on each
    // frame.
    EXPECT_EQ(GetEngine().FirstFrameListSize(), 0u);
    Step(3, 0.001f);
    EXPECT_EQ(GetEngine().FirstFrameListSize(), 0u);

    // Enabled later, in the opposite order, they still start in creation order.
    journal.clear();
    later.SetEnabled(true);
    early.SetEnabled(true);
    // Enabling a component that has not started puts it back on the waiting list.
    EXPECT_EQ(GetEngine().FirstFrameListSize(), 2u);
    Step(1, 0.001f);
    EXPECT_THAT(journal, ElementsAre("later.enable", "early.enable", "early.first", "later.first", "early.frame",
                                     "later.frame", "early.late", "later.late"));
    EXPECT_EQ(GetEngine().FirstFrameListSize(), 0u);
}

} // namespace
