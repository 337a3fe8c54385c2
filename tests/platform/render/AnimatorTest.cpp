/*
 * Drives an animator through small JSON controllers and checks the state it is in, the poses it
 * writes, the events it fires and the errors it reports. Most tests build a character with a Body
 * and an Arm below it, set parameters or jump to a state, then call Update with chosen time steps
 * and read the result. The child objects must exist when the controller is set, because tracks are
 * bound to them by path at that point and their pose is taken as the rest pose. Many steps are
 * binary fractions, so that clip times land exactly on event and exit times.
 */
#include <gmock/gmock.h>

#include <limits>

#include <glm/geometric.hpp>
#include "EngineFixture.h"
#include "platform/core/DataFileError.h"
#include "platform/core/JsonFile.h"
#include "platform/core/Transform.h"
#include "platform/math/Euler.h"
#include "platform/render/Animator.h"
#include "platform/render/AnimatorControllerLibrary.h"
#include "platform/render/IAnimationEventReceiver.h"

namespace {

using namespace Platform;
using testing::ElementsAre;
using testing::HasSubstr;

// A character: idles in a loop, throws on a trigger (releasing at 0.5 s) and goes back to idling
// when the throw is over, walks backwards while a bool is set, celebrates on a trigger from any state.
constexpr const char* kCharacter = R"({
  "parameters": [{"name": "throw", "type": "Trigger"}, {"name": "win", "type": "Trigger"},
                 {"name": "walkBackwards", "type": "Bool"}, {"name": "pace", "type": "Float", "default": 1},
                 {"name": "lap", "type": "Int", "default": 2}],
  "clips": [
    {"name": "Idle", "duration": 1, "loop": true,
     "tracks": [{"path": "Body", "property": "position", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 1, 0]}]}]},
    {"name": "Throw", "duration": 1,
     "tracks": [{"path": "Body/Arm", "property": "rotation", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [-90, 0, 0]}]},
                {"path": "Body/Arm", "property": "scale", "interpolation": "Smooth",
                 "keys": [{"time": 0, "value": [1, 1, 1]}, {"time": 1, "value": [3, 3, 3]}]}],
     "events": [{"time": 0.5, "function": "OnThrowEvent"}]},
    {"name": "Walk", "duration": 0.5, "loop": true, "events": [{"time": 0, "function": "Step"}, {"time": 0.25, "function": "Step"}]},
    {"name": "Win", "duration": 2}
  ],
  "defaultState": "Idle",
  "states": [{"name": "Idle", "tag": "Calm", "clip": "Idle"}, {"name": "Throw", "tag": "Action", "clip": "Throw"},
             {"name": "Walk", "tag": "Move", "clip": "Walk", "speed": 2}, {"name": "Win", "tag": "End", "clip": "Win"},
             {"name": "Fast", "clip": "Idle"}],
  "transitions": [
    {"from": "*", "to": "Win", "conditions": [{"parameter": "win"}]},
    {"from": "Idle", "to": "Throw", "conditions": [{"parameter": "throw"}]},
    {"from": "Throw", "to": "Idle", "hasExitTime": true, "exitTime": 1, "duration": 0.5},
    {"from": "Idle", "to": "Walk", "conditions": [{"parameter": "walkBackwards"}], "duration": 0.2},
    {"from": "Walk", "to": "Idle", "conditions": [{"parameter": "walkBackwards", "mode": "IfNot"}]},
    {"from": "Idle", "to": "Fast", "conditions": [{"parameter": "pace", "mode": "Greater", "threshold": 2},
                                                   {"parameter": "lap", "mode": "NotEqual", "threshold": 3}]}
  ]})";

// Keeps the event names in the order they fire, so tests can check both how many there were and
// which.
class EventRecorder : public Component, public IAnimationEventReceiver {
public:
    std::vector<std::string> events;
    void OnAnimationEvent(const std::string& function) override { events.push_back(function); }
};

// Writes the controller file into a temporary data folder before a test body runs, so the library
// can load it by its relative path. Events() may be used only after MakeCharacter, which sets the
// recorder it reads.
class AnimatorTest : public TestSupport::EngineFixture {
protected:
    AnimatorTest() : EngineFixture(DataFolder::Temporary) { WriteDataFile("Animations/Character.json", kCharacter); }

    // Builds the hierarchy Character, Body, Arm that the clip paths name. The objects come before
    // SetController, since a path without an object at that moment is only logged as missing. The
    // arm gets a position that no clip keys, which lets a test prove that such properties are left
    // alone.
    Animator& MakeCharacter() {
        auto& root = CreateObject("Character");
        auto& body = CreateObject("Body", &root);
        auto& arm = CreateObject("Arm", &body);
        arm.GetTransform().SetLocalPosition({0.5f, 1, 0});
        recorder_ = &root.AddComponent<EventRecorder>();
        auto& animator = root.AddComponent<Animator>();
        animator.SetController(AnimatorControllerLibrary::Of(GetEngine()).Get("Animations/Character.json"));
        return animator;
    }
    Transform& Arm(Animator& animator) { return animator.Owner().Find("Body/Arm")->GetTransform(); }
    std::vector<std::string>& Events() { return recorder_->events; }

private:
    EventRecorder* recorder_ = nullptr;
};

TEST_F(AnimatorTest, TriggerPlaysTheThrowItsEventFiresOnceAndTheExitCrossFadesBackToIdle) {
    Animator& animator = MakeCharacter();
    EXPECT_TRUE(animator.GetCurrentStateInfo(0).IsName("Idle"));
    EXPECT_TRUE(animator.GetCurrentStateInfo(0).IsTag("Calm"));

    animator.SetTrigger("throw");
    // The transition has no duration, so the throw becomes current at once. The 0.1 s of this
    // frame are not carried over: the throw starts at time 0, and the sums below count from there.
    animator.Update(0.1f);
    AnimatorStateInfo info = animator.GetCurrentStateInfo(0);
    EXPECT_EQ(info.name, "Throw");
    EXPECT_EQ(info.tag, "Action");
    EXPECT_FALSE(animator.IsInTransition(0));
    EXPECT_TRUE(animator.GetNextStateInfo(0).name.empty());

    // 4 x 0.125 is exactly 0.5, the time of the event. An update covers its start but not its end,
    // so the event belongs to the next one, which goes from 0.5 to 0.625.
    for (int i = 0; i < 4; ++i) animator.Update(0.125f); // 0.5 s into the throw: not yet passed
    EXPECT_TRUE(Events().empty());
    animator.Update(0.125f);
    EXPECT_THAT(Events(), ElementsAre("OnThrowEvent"));
    EXPECT_NEAR(animator.GetCurrentStateInfo(0).normalizedTime, 0.625f, 1e-5f);

    // 0.625 + 0.375 = 1, the exit time. This starts a fade of 0.5 s, during which the throw is
    // still the current state and idle is the next one; two updates of 0.25 s complete it.
    animator.Update(0.375f); // reaches the exit time
    EXPECT_TRUE(animator.IsInTransition(0));
    EXPECT_EQ(animator.GetCurrentStateInfo(0).name, "Throw");
    EXPECT_TRUE(animator.GetNextStateInfo(0).IsName("Idle"));
    animator.Update(0.25f);
    EXPECT_TRUE(animator.IsInTransition(0)) << "halfway through the cross-fade";
    animator.Update(0.25f);
    EXPECT_FALSE(animator.IsInTransition(0));
    EXPECT_EQ(animator.GetCurrentStateInfo(0).name, "Idle");
    // Idle already ran during the fade: 0.25 + 0.25 s of a clip that lasts 1 s gives 0.5. It does
    // not restart when it becomes the current state.
    EXPECT_NEAR(animator.GetCurrentStateInfo(0).normalizedTime, 0.5f, 1e-5f) << "idle kept its time from the fade";
    EXPECT_THAT(Events(), ElementsAre("OnThrowEvent")) << "fired exactly once";

    animator.Update(0.1f);
    EXPECT_EQ(animator.GetCurrentStateInfo(0).name, "Idle") << "the trigger was consumed";
}

TEST_F(AnimatorTest, LoopingEventsFireOncePerPassAlsoWhenAFrameSkipsLoops) {
    Animator& animator = MakeCharacter();
    // Needed to stay in Walk: its way back to Idle holds whenever this bool is false, so the first
    // update would leave the state again.
    animator.SetBool("walkBackwards", true);
    animator.Play("Walk");
    const AnimatorStateInfo walk = animator.GetCurrentStateInfo(0);
    EXPECT_FLOAT_EQ(walk.length, 0.25f) << "half a second at double speed";
    EXPECT_TRUE(walk.loop);

    animator.Update(0.0625f); // clip time 0..0.125: the event at 0
    EXPECT_EQ(Events().size(), 1u);
    animator.Update(0.5f); // 0.125..1.125: 0.25, 0.5, 0.75, 1.0
    EXPECT_EQ(Events().size(), 5u);
    animator.Update(0.0625f); // 1.125..1.25: the event at 1.25 is the next pass's
    EXPECT_EQ(Events().size(), 5u);
    // At double speed this adds 0.015625 s of clip time, from 1.25 to 1.265625, just enough to
    // pass the event at 1.25.
    animator.Update(0.0078125f);
    EXPECT_EQ(Events().size(), 6u);
    EXPECT_THAT(Events(), testing::Each(testing::Eq("Step")));
    // The normalized time counts whole loops as well: 1.265625 / 0.5 = 2.53125, that is, two full
    // passes and a bit over half of the third.
    EXPECT_FLOAT_EQ(animator.GetCurrentStateInfo(0).normalizedTime, 2.53125f);
}

// Jumps to another state from inside an event, as a game handler may.
class Jumper : public Component, public IAnimationEventReceiver {
public:
    int steps = 0;
    void OnAnimationEvent(const std::string& function) override {
        if (function != "Step") return;
        ++steps;
        GetComponent<Animator>()->Play("Win");
    }
};

TEST_F(AnimatorTest, AJumpFromAnEventHandlerEndsThatFramesEvents) {
    Animator& animator = MakeCharacter();
    auto& jumper = animator.Owner().AddComponent<Jumper>();
    animator.SetBool("walkBackwards", true);
    animator.Play("Walk");
    // One second at speed 2 covers clip time 0 to 2, with events at 0, 0.25 and so on up to 1.75.
    // The first one makes the handler call Play, and the other seven must not follow.
    animator.Update(1.0f); // would pass eight Step events
    EXPECT_EQ(jumper.steps, 1);
    EXPECT_TRUE(animator.GetCurrentStateInfo(0).IsName("Win"));
    EXPECT_EQ(animator.GetCurrentStateInfo(0).normalizedTime, 0.0f)
        << "the jump is not advanced by the rest of the frame";
}

TEST_F(AnimatorTest, ClipsKeyChildPosesAndCrossFadesBlendThem) {
    Animator& animator = MakeCharacter();
    Transform& body = animator.Owner().Find("Body")->GetTransform();
    Transform& arm = Arm(animator);
    // Idle moves the body from y 0 to 1 within one second, so 0.25 s puts it at 0.25.
    animator.Update(0.25f);
    EXPECT_LT(glm::length(body.LocalPosition() - Vector3(0, 0.25f, 0)), 1e-5f);
    EXPECT_EQ(arm.LocalPosition(), Vector3(0.5f, 1, 0)) << "an unkeyed property is left alone";

    animator.SetTrigger("throw");
    animator.Update(0.5f); // enters the throw at its start
    animator.Update(0.5f);
    EXPECT_LT(glm::length(body.LocalPosition() - Vector3(0)), 1e-5f)
        << "the throw does not key the body: back to its rest pose";
    // Halfway through the throw the arm has turned by half of -90 degrees. Normalizing maps -45 to
    // 315, so the check does not depend on which of the two forms the conversion returns.
    const Vector3 arm50 = Euler::FromQuaternion(arm.LocalRotation());
    EXPECT_NEAR(Euler::Normalize360(arm50.x), 315.0f, 1e-3f);
    EXPECT_NEAR(arm.LocalScale().x, 2.0f, 1e-5f) << "smooth between two keys is symmetric halfway";
    animator.Update(0.25f);
    // Linear interpolation from 1 to 3 would give 2.5 at three quarters of the clip; the smooth
    // curve must already be beyond that.
    EXPECT_GT(arm.LocalScale().x, 1.0f + 2.0f * 0.75f) << "smooth eases: ahead of linear past the middle";

    animator.Update(0.25f); // reaches the exit: the fade to idle begins
    // 0.25 s of the 0.5 s fade give both states equal weight. The throw holds its last key, while
    // idle has run for 0.25 s. Where one of the two does not key a property, its rest value takes
    // part in the blend.
    animator.Update(0.25f); // halfway through it
    ASSERT_TRUE(animator.IsInTransition(0));
    EXPECT_NEAR(arm.LocalScale().x, 2.0f, 1e-4f) << "halfway between the throw's end (3) and the rest (1)";
    EXPECT_NEAR(body.LocalPosition().y, 0.125f, 1e-4f) << "halfway between rest (0) and idle at 0.25 s (0.25)";
}

TEST_F(AnimatorTest, AnUnboundedSpeedHoldsTheFirstKeyInsteadOfReadingPastTheKeys) {
    Animator& animator = MakeCharacter();
    Transform& body = animator.Owner().Find("Body")->GetTransform();
    animator.SetSpeed(std::numeric_limits<float>::infinity());
    animator.Update(0.25f); // the looping idle's time becomes infinite, its place in the loop NaN
    // The expected value is that of the key at time 0. A NaN compares false with every key time,
    // so an ordinary search for the surrounding keys would find none.
    EXPECT_EQ(body.LocalPosition(), Vector3(0, 0, 0));
}

TEST_F(AnimatorTest, BoolsNumbersAnyStateAndJumps) {
    Animator& animator = MakeCharacter();
    animator.SetBool("walkBackwards", true);
    EXPECT_TRUE(animator.GetBool("walkBackwards"));
    // Starts the 0.2 s fade, in which Walk is only the next state; the update of 0.2 s after it
    // completes the fade and makes Walk current.
    animator.Update(0.1f);
    EXPECT_TRUE(animator.GetNextStateInfo(0).IsName("Walk"));
    animator.Update(0.2f);
    EXPECT_TRUE(animator.GetCurrentStateInfo(0).IsTag("Move"));
    animator.Update(0.1f);
    EXPECT_EQ(animator.GetCurrentStateInfo(0).name, "Walk") << "a bool is no trigger: it stays set and is not consumed";
    animator.SetBool("walkBackwards", false);
    animator.Update(0.1f);
    EXPECT_EQ(animator.GetCurrentStateInfo(0).name, "Idle");

    animator.SetFloat("pace", 2.5f);
    // The transition to Fast needs pace above 2 and lap different from 3. Pace 2.5 meets the first
    // condition, but lap 3 fails the second; 4 then meets both.
    animator.SetInteger("lap", 3);
    animator.Update(0.1f);
    EXPECT_EQ(animator.GetCurrentStateInfo(0).name, "Idle") << "every condition must hold";
    animator.SetInteger("lap", 4);
    animator.Update(0.1f);
    EXPECT_EQ(animator.GetCurrentStateInfo(0).name, "Fast");
    EXPECT_EQ(animator.GetInteger("lap"), 4);
    EXPECT_EQ(animator.GetFloat("pace"), 2.5f);

    animator.SetTrigger("win");
    animator.Update(0.1f);
    EXPECT_EQ(animator.GetCurrentStateInfo(0).name, "Win");
    const float before = animator.GetCurrentStateInfo(0).normalizedTime;
    // The trigger is set again while Win is current. Its any-state transition leads to Win itself
    // and is not tried there, so the time simply goes on growing.
    animator.SetTrigger("win");
    animator.Update(0.1f);
    EXPECT_GT(animator.GetCurrentStateInfo(0).normalizedTime, before)
        << "an any-state transition does not restart its own state";

    animator.Play("Throw", 0.75f);
    EXPECT_NEAR(animator.GetCurrentStateInfo(0).normalizedTime, 0.75f, 1e-6f);
    animator.Update(0.01f);
    EXPECT_THAT(Events(), testing::Not(testing::Contains("OnThrowEvent"))) << "a jump past an event does not fire it";
}

TEST_F(AnimatorTest, AStateTriesTheAnyStateTransitionsToOtherStatesFirstThenItsOwnEachInFileOrder) {
    // Written with a state's own transitions before the any-state ones, every one of them on "go".
    constexpr const char* kOrder = R"({
      "parameters": [{"name": "go", "type": "Bool"}],
      "states": [{"name": "A"}, {"name": "B"}, {"name": "C"}],
      "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "go"}]},
                      {"from": "*", "to": "C", "conditions": [{"parameter": "go"}]},
                      {"from": "C", "to": "A", "conditions": [{"parameter": "go"}]},
                      {"from": "*", "to": "B", "conditions": [{"parameter": "go"}]}]})";
    WriteDataFile("Animations/Order.json", kOrder);
    const auto controller = AnimatorControllerLibrary::Of(GetEngine()).Get("Animations/Order.json");
    // The numbers are positions in the file's list. For A the any-state entries 1 and 3 come
    // first, then its own 0. B leaves out 3 because that leads to B itself, and C leaves out 1 for
    // the same reason.
    EXPECT_THAT(controller->TransitionsOf(0), ElementsAre(1, 3, 0));
    EXPECT_THAT(controller->TransitionsOf(1), ElementsAre(1));
    EXPECT_THAT(controller->TransitionsOf(2), ElementsAre(3, 2));

    auto& animator = CreateObject("Switch").AddComponent<Animator>();
    animator.SetController(controller);
    animator.SetBool("go", true);
    // With "go" always set, each update takes the first transition in the current state's list and
    // no more than one: A takes 1 to C, C takes 3 to B, B takes 1 back to C, and so on. C never
    // reaches its own transition to A.
    const std::vector<std::string> expected = {"C", "B", "C", "B"};
    for (const std::string& state : expected) {
        animator.Update(0.1f);
        EXPECT_EQ(animator.GetCurrentStateInfo(0).name, state);
    }
}

TEST_F(AnimatorTest, TransitionsThatDidNotHoldAreTriedAgainWhenAParameterOrTheControllerChanges) {
    Animator& animator = MakeCharacter();
    // Two frames in which no transition out of Idle holds, as pace is still 1. An animator that
    // remembers this result has to forget it once a parameter changes, or it would stay in Idle
    // below.
    animator.Update(0.1f);
    animator.Update(0.1f);
    animator.SetInteger("lap", 4);
    animator.SetFloat("pace", 3.0f);
    animator.Update(0.1f);
    EXPECT_EQ(animator.GetCurrentStateInfo(0).name, "Fast");

    // The same state index in another controller, whose transition holds at its default values.
    WriteDataFile("Animations/Ready.json", R"({
      "parameters": [{"name": "ready", "type": "Bool", "default": true}],
      "states": [{"name": "Wait"}, {"name": "Go"}],
      "transitions": [{"from": "Wait", "to": "Go", "conditions": [{"parameter": "ready"}]}]})");
    animator.Play("Idle");
    // Makes the way to Fast fail again while pace is still 3, so the animator settles in Idle with
    // no transition holding.
    animator.SetInteger("lap", 3);
    animator.Update(0.1f);
    ASSERT_EQ(animator.GetCurrentStateInfo(0).name, "Idle");
    // No parameter is set after this, and Wait has the same index, 0, as Idle had. Only the change
    // of controller can tell the animator to try the transitions again.
    animator.SetController(AnimatorControllerLibrary::Of(GetEngine()).Get("Animations/Ready.json"));
    animator.Update(0.1f);
    EXPECT_EQ(animator.GetCurrentStateInfo(0).name, "Go");
}

TEST_F(AnimatorTest, AStateWithoutAClipRestsEveryKeyedPropertyAtThePoseOfTheLastBinding) {
    WriteDataFile("Animations/Lift.json", R"({
      "parameters": [{"name": "free", "type": "Bool"}],
      "clips": [{"name": "Lift", "tracks": [{"path": "Body", "property": "position", "keys": [{"time": 0, "value": [0, 1, 0]}]}]}],
      "states": [{"name": "Lifted", "clip": "Lift"}, {"name": "Free"}],
      "transitions": [{"from": "Lifted", "to": "Free", "conditions": [{"parameter": "free"}]}]})");
    auto& root = CreateObject("Crane");
    Transform& body = CreateObject("Body", &root).GetTransform();
    // Has to come before SetController, which takes the current position as the rest pose that the
    // Free state returns to.
    body.SetLocalPosition({0, 0, 3});
    auto& animator = root.AddComponent<Animator>();
    animator.SetController(AnimatorControllerLibrary::Of(GetEngine()).Get("Animations/Lift.json"));
    // The file names no default state, so the animator starts in the first one, Lifted. Its single
    // key is held at all times.
    animator.Update(0.1f);
    EXPECT_EQ(body.LocalPosition(), Vector3(0, 1, 0));
    animator.SetBool("free", true);
    animator.Update(0.1f);
    EXPECT_EQ(body.LocalPosition(), Vector3(0, 0, 3));

    // Cleared before the jump, as the transition from Lifted to Free would otherwise hold in the
    // next update and undo it.
    animator.SetBool("free", false);
    animator.Play("Lifted");
    animator.Update(0.1f);
    body.SetLocalPosition({0, 0, 7});
    // Comes after the move to 7, so the new binding takes that position as the rest pose. It also
    // has the current pose written again: Lifted does not move and had already been written, so
    // without a new binding the body would stay at 7.
    animator.Rebind();
    animator.Update(0.1f);
    EXPECT_EQ(body.LocalPosition(), Vector3(0, 1, 0)) << "a new binding writes the still pose again";
    animator.SetBool("free", true);
    animator.Update(0.1f);
    EXPECT_EQ(body.LocalPosition(), Vector3(0, 0, 7));
}

TEST_F(AnimatorTest, UnknownNamesWarnOnlyLayerZeroExistsAndFramesUseGameOrUnscaledTime) {
    Animator& animator = MakeCharacter();
    // Drops whatever loading the controller logged, because the check below expects exactly the
    // three warnings in the order of the calls.
    ClearLog();
    animator.SetTrigger("jump");
    animator.SetBool("throw", true); // a trigger, not a bool
    animator.Play("Dance");
    EXPECT_THAT(LogMessages(), ElementsAre(HasSubstr("no Trigger parameter 'jump'"),
                                           HasSubstr("no Bool parameter 'throw'"), HasSubstr("no state 'Dance'")));
    EXPECT_EQ(animator.GetCurrentStateInfo(0).name, "Idle");
    // Layer 0 is the only valid index; one above and one below it both throw instead of falling
    // back to layer 0.
    EXPECT_THROW(animator.GetCurrentStateInfo(1), std::out_of_range);
    EXPECT_THROW(animator.IsInTransition(-1), std::out_of_range);

    Step(1, 0.25f); // its first frame; the late pass advances it
    Step(1, 0.25f);
    EXPECT_NEAR(animator.GetCurrentStateInfo(0).normalizedTime, 0.5f, 1e-5f);
    // At scale 0 a frame adds no game time, so the position in the clip stays at 0.5 although 0.25
    // s of real time are stepped.
    GetEngine().GetTime().SetTimeScale(0.0f);
    Step(1, 0.25f);
    EXPECT_NEAR(animator.GetCurrentStateInfo(0).normalizedTime, 0.5f, 1e-5f) << "game time stands still";
    animator.SetUnscaledTime(true);
    animator.SetSpeed(2.0f);
    // Unscaled time ignores the scale of 0, but the animator's own speed still applies: 0.125 x 2
    // = 0.25, and 0.5 + 0.25 = 0.75.
    Step(1, 0.125f);
    EXPECT_NEAR(animator.GetCurrentStateInfo(0).normalizedTime, 0.75f, 1e-5f);
    EXPECT_THROW(animator.SetSpeed(-1.0f), std::invalid_argument);
}

TEST_F(AnimatorTest, EventsWithoutReceiversWarnAndMissingTrackObjectsAreReported) {
    auto& lone = CreateObject("Lone");
    auto& animator = lone.AddComponent<Animator>();
    animator.SetController(AnimatorControllerLibrary::Of(GetEngine()).Get("Animations/Character.json"));
    // The object has no children, so the arm cannot be found when the tracks are bound. Contains
    // is used because the body's track has no object here either.
    EXPECT_THAT(LogMessages(), testing::Contains(HasSubstr("no object 'Body/Arm' below it for clip 'Throw'")));
    ClearLog();
    animator.Play("Throw");
    // Runs from 0 to 0.6 and so passes the event at 0.5. With no component to receive it, the
    // animator logs a warning and carries on.
    animator.Update(0.6f);
    EXPECT_THAT(LogMessages(), ElementsAre(HasSubstr("event 'OnThrowEvent' has no receiver")));
}

TEST_F(AnimatorTest, BadControllerFilesNameTheFileAndTheValue) {
    // A faulty document and the start of the expected error: a JSON path to the bad value, mostly
    // followed by the reason. The loop puts the file name in front of it.
    struct Case {
        const char* document;
        const char* message;
    };
    const std::vector<Case> cases = {
        {R"({"states": []})", "$.states: a controller needs at least one state"},
        {R"({"states": [{"name": "A"}, {"name": "A"}]})", "$.states[1].name: 'A' is named twice"},
        {R"({"states": [{"name": "A", "clip": "Run"}]})", "$.states[0].clip: no clip 'Run'"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B", "hasExitTime": true}]})",
         "$.transitions[0].to: no state 'B'"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "*", "to": "A"}]})",
         "$.transitions[0]: a transition needs a condition or an exit time"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "*", "to": "A", "conditions": [{"parameter": "go"}]}]})",
         "$.transitions[0].conditions[0].parameter: no parameter 'go'"},
        {R"({"parameters": [{"name": "n", "type": "Float"}], "states": [{"name": "A"}],
             "transitions": [{"from": "*", "to": "A", "conditions": [{"parameter": "n", "mode": "Equals"}]}]})",
         "$.transitions[0].conditions[0].mode: 'Equals' does not apply to parameter 'n'"},
        {R"({"clips": [{"name": "C", "tracks": [{"path": "", "keys": [{"time": 0.5}, {"time": 0.2}]}]}], "states": [{"name": "A"}]})",
         "$.clips[0].tracks[0].keys[1]: keys go in order of time from 0"},
        {R"({"clips": [{"name": "C", "duration": 0}], "states": [{"name": "A"}]})", "$.clips[0].duration"},
        {R"({"states": [{"name": "A", "speeed": 2}]})", "$.states[0].speeed: is not a known field"},
        {R"({"parameters": [{"name": "t", "type": "Trigger", "default": true}], "states": [{"name": "A"}]})",
         "$.parameters[0].default: a trigger has no default"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document);
        try {
            // Parses the text directly, without a file on disk; the name is passed along only so
            // that errors can quote it.
            AnimatorController::Parse(*JsonFile::ParseShared(c.document, "Animations/Bad.json"), "Animations/Bad.json");
            // Reached only if the document was accepted. An exception of another type is not
            // caught here and would fail the test without trying the remaining cases.
            ADD_FAILURE() << "accepted";
        } catch (const DataFileError& e) {
            EXPECT_THAT(e.what(), HasSubstr(std::string("Animations/Bad.json at ") + c.message));
        }
    }
    // A path that climbs out of the data folder is refused as a bad argument, while a well-formed
    // path to a file that does not exist is a data error.
    EXPECT_THROW(AnimatorControllerLibrary::Of(GetEngine()).Get("../Character.json"), std::invalid_argument);
    EXPECT_THROW(AnimatorControllerLibrary::Of(GetEngine()).Get("Animations/Missing.json"), DataFileError);
    EXPECT_EQ(AnimatorControllerLibrary::Of(GetEngine()).Get("Animations/Character.json"),
              AnimatorControllerLibrary::Of(GetEngine()).Get("Animations/Character.json"))
        << "read once, shared";
}

TEST_F(AnimatorTest, AStillStateWritesItsPoseOnceWhenItBecomesCurrentAndAMovingOneEveryFrame) {
    // "Win" has no tracks: every keyed property goes back to its rest pose once, when it starts.
    Animator& animator = MakeCharacter();
    Transform& body = animator.Owner().Find("Body")->GetTransform();
    animator.Update(0.5f);
    EXPECT_NEAR(body.LocalPosition().y, 0.5f, 1e-5f);
    // From Idle the any-state transition leads to Win at once, as it has no duration. The pose is
    // written in that same update, so the body is back at its rest position after one frame.
    animator.SetTrigger("win");
    animator.Update(0.1f);
    EXPECT_LT(glm::length(body.LocalPosition()), 1e-5f) << "the still state's pose is the rest pose";
    // Read after the frame that entered Win, whose write is expected. If either of the next two
    // updates wrote the position again, the version would differ.
    const std::uint64_t version = body.WorldVersion();
    animator.Update(0.1f);
    animator.Update(0.1f);
    EXPECT_EQ(body.WorldVersion(), version) << "a still pose is not written again";
    // Stands for other code moving the body while the state is still. In Idle the next update
    // would overwrite this with the clip's value; here the position must survive.
    body.SetLocalPosition({0, 2, 0});
    animator.Update(0.1f);
    EXPECT_EQ(body.LocalPosition(), Vector3(0, 2, 0)) << "what other code did to a still pose stays";
}

} // namespace
