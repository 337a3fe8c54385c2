/*
 * Checks the engine that owns and advances tweens, and the handles through which callers reach
 * them. A tween is made with a target, set up by chained calls, moved on by updates and ended by
 * finishing, by Kill or by Complete; the tests compare the value and the callback log at each
 * stage. Most run through the frame loop by way of the fixture, while some build an engine
 * directly and call Update with a scaled and an unscaled step. A recurring rule is that a handle
 * to an ended tween, or to one whose engine is gone, does nothing. The last test repeats engine
 * lifetimes on several threads at once.
 */
#include "TweenTestSupport.h"

#include <atomic>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/WorkerThreads.h"
#include "platform/math/Euler.h"
#include "platform/tween/Easing.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenEngine.h"

namespace {

using Platform::Ease;
using Platform::LoopType;
using Platform::Quaternion;
using Platform::Tween;
using Platform::TweenEngine;
using Platform::Vector3;
using TweenTests::CallbackLog;
using TweenTests::NearVector;
namespace TransformTweens = Platform::TransformTweens;

// Keeps the engine's default ease, OutQuad, so tests that look at values mid-way choose Linear or
// set an ease of their own. Tests that look only at end values need not care.
class TweenEngineTest : public TweenTests::TweenFixture {};

TEST_F(TweenEngineTest, AToTweenReadsItsStartWhenItStartsAndFollowsItsEase) {
    Moved().SetLocalPosition({1, 0, 0});
    Tween tween = TransformTweens::LocalMove(Moved(), {11, 0, 0}, 1.0f).SetEase(Ease::InQuad).SetDelay(0.2f);
    Moved().SetLocalPosition({2, 0, 0}); // moved before the start: the tween starts from here

    Step(2, 0.1f); // the delay
    EXPECT_THAT(Moved().LocalPosition(), NearVector(Vector3(2, 0, 0), 1e-5f));
    Step(5, 0.1f);
    // InQuad squares the elapsed share: 0.5 * 0.5 = 0.25 of the 9 units between 2 and 11, so x is
    // 4.25. A start read when the tween was made would give 1 + 10 * 0.25 = 3.5.
    EXPECT_THAT(Moved().LocalPosition(), NearVector(Vector3(2 + 9 * 0.25f, 0, 0), 1e-4f)) << "InQuad at half time";
    Step(5, 0.1f);
    EXPECT_EQ(Moved().LocalPosition(), Vector3(11, 0, 0)) << "exactly on the end value";
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenEngineTest, TheDefaultEaseIsASettingOfTheEngine) {
    EXPECT_EQ(Tweens().DefaultEase(), Ease::OutQuad);
    Tweens().SetDefaultEase(Ease::Linear);
    // No ease is given here, so 3 after 0.3 s can only come from the engine's setting.
    TransformTweens::LocalMoveX(Moved(), 10.0f, 1.0f);
    Step(3, 0.1f);
    EXPECT_NEAR(Moved().LocalPosition().x, 3.0f, 1e-4f);

    Tweens().SetDefaultEase(Ease::OutQuad);
    // The x move is still running and goes on writing x after this reset. The y move is
    // unaffected, since each of them changes one axis.
    Moved().SetLocalPosition({0, 0, 0});
    TransformTweens::LocalMoveY(Moved(), 10.0f, 1.0f);
    Step(5, 0.1f);
    // OutQuad at half time is 1 - 0.5 * 0.5 = 0.75, where Linear would give 5.
    EXPECT_NEAR(Moved().LocalPosition().y, 7.5f, 1e-4f) << "OutQuad at half time";
}

TEST_F(TweenEngineTest, FromTweensJumpToTheirStartWhenMade) {
    Moved().SetLocalScale(Vector3(2.0f));
    // The scale of 2 set before plays no part: the tween runs from the given 0 to 5, so half time
    // is 2.5.
    TransformTweens::Scale(Moved(), 5.0f, 1.0f).From(Vector3(0.0f)).SetEase(Ease::Linear);
    EXPECT_EQ(Moved().LocalScale(), Vector3(0.0f)) << "set at once, before any update";
    Step(5, 0.1f);
    EXPECT_THAT(Moved().LocalScale(), NearVector(Vector3(2.5f), 1e-4f));

    // From() swaps: the given value is the start, the current value the end.
    Moved().SetLocalPosition({3, 0, 0});
    // Runs from -7 to 3, the opposite of the same call without From().
    TransformTweens::LocalMoveX(Moved(), -7.0f, 1.0f).From().SetEase(Ease::Linear);
    EXPECT_EQ(Moved().LocalPosition().x, -7.0f);
    StepSeconds(1.0f, 0.1f);
    EXPECT_EQ(Moved().LocalPosition().x, 3.0f);
}

TEST_F(TweenEngineTest, RelativeTweensAddTheirEndToTheStart) {
    Moved().SetLocalPosition({1, 2, 3});
    // The end becomes (1, 2, 3) + (10, 0, 0). Without SetRelative the move would end at (10, 0, 0)
    // itself.
    TransformTweens::LocalMove(Moved(), {10, 0, 0}, 0.5f).SetRelative();
    StepSeconds(0.6f, 0.1f);
    EXPECT_EQ(Moved().LocalPosition(), Vector3(11, 2, 3));
}

TEST_F(TweenEngineTest, RotationsTakeTheShortestWay) {
    Moved().SetLocalRotation(Platform::Euler::ToQuaternion({0, 10, 0}));
    // The direct way up is 280 degrees, the way down through 0 is 80. Half of 80 taken from 10
    // gives -30, which reads as 330.
    TransformTweens::LocalRotateEuler(Moved(), {0, 290, 0}, 1.0f).SetEase(Ease::Linear);
    Step(5, 0.1f);
    // From 10 to 290 degrees the short way goes down through 0: halfway is -30 (330).
    EXPECT_NEAR(Moved().LocalEulerAngles().y, 330.0f, 1e-2f);
    StepSeconds(0.6f, 0.1f);
    EXPECT_NEAR(Moved().LocalEulerAngles().y, 290.0f, 1e-2f);
}

// Game time follows the time scale; unscaled tweens do not.
TEST_F(TweenEngineTest, TimeScaleSlowsOrStopsScaledTweensOnly) {
    auto& other = CreateObject("Other").GetTransform();
    Tweens().SetDefaultEase(Ease::Linear);
    TransformTweens::LocalMoveX(Moved(), 10.0f, 2.0f);
    TransformTweens::LocalMoveX(other, 10.0f, 2.0f).SetIgnoreTimeScale();

    GetEngine().GetTime().SetTimeScale(0.5f);
    Step(10, 0.1f);
    // Ten steps are 1 real second but 0.5 game seconds, a quarter of the 2 s duration. The
    // unscaled tween has done half.
    EXPECT_NEAR(Moved().LocalPosition().x, 2.5f, 1e-4f) << "1 real second at half speed";
    EXPECT_NEAR(other.LocalPosition().x, 5.0f, 1e-4f);

    GetEngine().GetTime().SetTimeScale(0.0f);
    Step(10, 0.1f);
    EXPECT_NEAR(Moved().LocalPosition().x, 2.5f, 1e-4f) << "time stands still";
    // The unscaled tween has now had its full 2 real seconds, although game time did not move
    // during the second of them.
    EXPECT_EQ(other.LocalPosition().x, 10.0f);

    GetEngine().GetTime().SetTimeScale(1.0f);
    // The scaled tween stood at 0.5 s and needs exactly these 1.5 s more.
    Step(15, 0.1f);
    EXPECT_EQ(Moved().LocalPosition().x, 10.0f);
}

TEST_F(TweenEngineTest, NonPositiveDurationsJumpToTheEndAtTheFirstUpdate) {
    // A negative duration is treated like 0. Neither may divide by the duration or wait for time
    // to pass.
    for (const float duration : {0.0f, -1.0f}) {
        Moved().SetLocalPosition({0, 0, 0});
        CallbackLog log;
        Tween tween = TransformTweens::LocalMove(Moved(), {4, 5, 6}, duration);
        log.Watch(tween, "t");
        EXPECT_EQ(Moved().LocalPosition(), Vector3(0, 0, 0)) << "nothing happens before the update";
        // A step of 0 game seconds is enough to finish, because the tween has no time left to wait
        // for.
        GetEngine().GetTime().SetTimeScale(0.0f); // even with time standing still
        Step(1, 0.1f);
        GetEngine().GetTime().SetTimeScale(1.0f);
        EXPECT_EQ(Moved().LocalPosition(), Vector3(4, 5, 6)) << "duration " << duration;
        // The whole life of the tween, in its normal order, fits into one update.
        EXPECT_THAT(log.Lines(), testing::ElementsAre("t:start", "t:step", "t:complete", "t:kill"));
        EXPECT_FALSE(tween.IsActive());
    }
}

TEST_F(TweenEngineTest, AYoyoLoopAlternatesAndEndsWhereItsLastCycleEnds) {
    Tweens().SetDefaultEase(Ease::Linear);
    CallbackLog log;
    Tween tween = TransformTweens::LocalMoveX(Moved(), 10.0f, 1.0f).SetLoops(4, LoopType::Yoyo);
    log.Watch(tween, "t");
    const float expected[] = {5, 10, 5, 0, 5, 10, 5, 0}; // every half second
    for (const float x : expected) {
        Step(5, 0.1f);
        EXPECT_NEAR(Moved().LocalPosition().x, x, 1e-4f);
    }
    EXPECT_EQ(Moved().LocalPosition().x, 0.0f) << "an even number of yoyo cycles ends exactly at the start";
    // Every one of the four cycles reports a step, the last one too, and its step comes before the
    // complete line.
    EXPECT_THAT(log.Lines(),
                testing::ElementsAre("t:start", "t:step", "t:step", "t:step", "t:step", "t:complete", "t:kill"));
}

TEST_F(TweenEngineTest, RestartLoopsJumpBackAndEndlessLoopsRunUntilKilled) {
    Tweens().SetDefaultEase(Ease::Linear);
    Tween restart = TransformTweens::LocalMoveX(Moved(), 10.0f, 1.0f).SetLoops(2, LoopType::Restart);
    Step(13, 0.1f);
    // 1.3 s is 0.3 s into the second cycle, which begins at 0 again; a yoyo loop would stand at 7
    // here.
    EXPECT_NEAR(Moved().LocalPosition().x, 3.0f, 1e-3f) << "0.3 s into the second cycle";
    Step(7, 0.1f);
    // Each restart cycle ends at the target, so the loop finishes at 10 whatever the number of
    // cycles.
    EXPECT_EQ(Moved().LocalPosition().x, 10.0f);
    EXPECT_FALSE(restart.IsActive());

    auto& pulse = CreateObject("Pulse").GetTransform();
    int cycles = 0;
    Tween endless = TransformTweens::Scale(pulse, 2.0f, 0.5f).SetLoops(-1, LoopType::Yoyo);
    endless.OnStepComplete([&cycles] { ++cycles; });
    // 10.25 s hold 20 full cycles of 0.5 s and half of the next. After an even number of yoyo
    // cycles the scale is growing again, so it is halfway from 1 to 2.
    StepSeconds(10.25f, 0.05f);
    EXPECT_TRUE(endless.IsActive());
    EXPECT_EQ(cycles, 20);
    EXPECT_EQ(endless.CompletedLoops(), 20);
    EXPECT_NEAR(pulse.LocalScale().x, 1.5f, 1e-3f) << "a quarter second into an upward cycle";
    endless.Kill();
    Step(1);
    EXPECT_NEAR(pulse.LocalScale().x, 1.5f, 1e-3f) << "killed without completing: left where it was";
}

TEST_F(TweenEngineTest, CompletingAnEndlessLoopEndsTheCycleItIsIn) {
    Tweens().SetDefaultEase(Ease::Linear);
    Tween tween = TransformTweens::LocalMoveX(Moved(), 10.0f, 1.0f).SetLoops(-1, LoopType::Yoyo);
    // At 1.3 s the value is 7 and falling.
    Step(13, 0.1f); // in the second cycle, on the way back
    tween.Complete();
    // An endless loop has no last cycle to jump to, so Complete uses the end of the current one.
    // The second yoyo cycle ends at the start, which gives 0 and not 10.
    EXPECT_EQ(Moved().LocalPosition().x, 0.0f);
    EXPECT_FALSE(tween.IsActive());
}

// One way to end a running tween, with the position and the complete log it must leave behind. The
// action is a plain function pointer, so the lambdas in the table cannot capture anything and work
// only on the handle they are given.
struct EndCase {
    // Becomes part of the test's name, so it must be unique in the table and made of letters,
    // digits or underscores.
    const char* name;
    void (*end)(Tween&);
    float expectedX;
    std::vector<std::string> expectedLog;
};

// Adds the table row to the fixture, so each case runs with an engine and an object of its own.
class TweenEndTest : public TweenEngineTest, public testing::WithParamInterface<EndCase> {};

TEST_P(TweenEndTest, KillAndCompleteFireTheirCallbacksExactlyAsDocumented) {
    Tweens().SetDefaultEase(Ease::Linear);
    CallbackLog log;
    Tween tween = TransformTweens::LocalMoveX(Moved(), 10.0f, 1.0f);
    log.Watch(tween, "t");
    int updates = 0;
    tween.OnUpdate([&updates] { ++updates; });
    Step(3, 0.1f);
    EXPECT_EQ(updates, 3);
    // At this point x is 3 after 0.3 s. A plain kill leaves it there, while the completing endings
    // jump to 10.
    GetParam().end(tween);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_NEAR(Moved().LocalPosition().x, GetParam().expectedX, 1e-4f);
    Step(20, 0.1f);
    EXPECT_NEAR(Moved().LocalPosition().x, GetParam().expectedX, 1e-4f) << "nothing moves after the end";
    // Compared only after two more seconds of steps, so a callback that fired late or a second
    // time would show up as well.
    EXPECT_EQ(log.Lines(), GetParam().expectedLog);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, TweenEndTest,
    testing::Values(EndCase{"Kill", [](Tween& handle) { handle.Kill(); }, 3.0f, {"t:start", "t:kill"}},
                    EndCase{"KillComplete",
                            [](Tween& handle) { handle.Kill(true); },
                            10.0f,
                            {"t:start", "t:step", "t:complete", "t:kill"}},
                    EndCase{"Complete",
                            [](Tween& handle) { handle.Complete(); },
                            10.0f,
                            {"t:start", "t:step", "t:complete", "t:kill"}},
                    EndCase{"KillTwice",
                            [](Tween& handle) {
                                // After the first call the handle is dead, so the two completing
                                // calls must neither move x to 10 nor log anything.
                                handle.Kill();
                                handle.Kill(true);
                                handle.Complete();
                            },
                            3.0f,
                            {"t:start", "t:kill"}}),
    [](const testing::TestParamInfo<EndCase>& param) { return std::string(param.param.name); });

TEST_F(TweenEngineTest, KillOrCompleteEveryTweenOfATarget) {
    auto& other = CreateObject("Other").GetTransform();
    CallbackLog log;
    Tween a = TransformTweens::LocalMoveX(Moved(), 10.0f, 1.0f);
    Tween b = TransformTweens::Scale(Moved(), 3.0f, 1.0f);
    Tween c = TransformTweens::LocalMoveX(other, 10.0f, 1.0f);
    log.Watch(a, "a"), log.Watch(b, "b"), log.Watch(c, "c");
    Step(2, 0.1f);
    EXPECT_TRUE(Tweens().IsTweening(&Moved()));
    log.Clear();

    // The target's address selects the tweens, and the result counts those that were ended: a and
    // b, but not c on the other transform.
    EXPECT_EQ(Tweens().Complete(&Moved()), 2);
    EXPECT_EQ(Moved().LocalPosition().x, 10.0f);
    EXPECT_EQ(Moved().LocalScale(), Vector3(3.0f));
    // Each tween goes through step, complete and kill before the next one is touched, in the order
    // they were made.
    EXPECT_THAT(log.Lines(), testing::ElementsAre("a:step", "a:complete", "a:kill", "b:step", "b:complete", "b:kill"));
    EXPECT_FALSE(Tweens().IsTweening(&Moved()));
    EXPECT_TRUE(c.IsActive());

    log.Clear();
    EXPECT_EQ(Tweens().Kill(&other), 1);
    EXPECT_THAT(log.Lines(), testing::ElementsAre("c:kill"));
    // Nothing is left on this target. Asking again is no error and simply counts 0.
    EXPECT_EQ(Tweens().Kill(&other), 0);
    EXPECT_EQ(Tweens().ActiveCount(), 0u);
}

TEST_F(TweenEngineTest, AHandleToARecycledTweenDoesNothing) {
    // Lasts 0.1 s, so two steps are sure to end it and give its place free for the next tween.
    Tween old = TransformTweens::LocalMoveX(Moved(), 10.0f, 0.1f);
    Step(2, 0.1f);
    EXPECT_FALSE(old.IsActive());

    auto& other = CreateObject("Other").GetTransform();
    Tween fresh = TransformTweens::LocalMoveX(other, 10.0f, 1.0f).SetEase(Ease::Linear);
    // Even if the new tween takes over the old one's storage, the two handles must not compare
    // equal.
    EXPECT_NE(fresh, old);

    // Each of these calls would leave a trace if it reached the new tween: the kill would end it,
    // the pause would hold x at 0, and InBack would change the 5 expected at half time.
    old.Kill(true);
    old.Pause();
    old.SetEase(Ease::InBack);
    old.OnComplete([] { FAIL() << "a stale handle reached a live tween"; });
    Step(5, 0.1f);
    EXPECT_TRUE(fresh.IsActive());
    EXPECT_NEAR(other.LocalPosition().x, 5.0f, 1e-4f) << "the new tween keeps its own settings";
    // A dead handle answers reads with a neutral value, so callers need not ask IsActive first.
    EXPECT_EQ(old.Duration(), 0.0f);
    EXPECT_FALSE(Tween().IsActive()) << "a null handle";
    Tween().Kill();
}

TEST(TweenHandleTest, AHandleThatOutlivesItsEngineReadsAsDead) {
    // Both handles are declared outside the block so that they outlive the engine made inside it.
    Tween running;
    Platform::Sequence sequence;
    {
        auto engine = std::make_unique<TweenEngine>();
        float value = 0.0f;
        running = engine->Number(0.0f, 1.0f, 10.0f, [&value](float v) { value = v; });
        sequence = engine->CreateSequence();
        sequence.AppendInterval(5.0f);
        engine->Update(0.1f, 0.1f);
        ASSERT_TRUE(running.IsActive());
    }
    // A new engine may sit where the old one was; the handles must not find it either.
    TweenEngine successor;
    // A live tween for the old handles to hit by mistake. Its setter does nothing, since only its
    // state matters.
    const Tween other = successor.Number(0.0f, 1.0f, 10.0f, [](float) {});
    // A sequence handle is also a Tween, so both kinds go through the same calls.
    for (Tween* handle : {&running, static_cast<Tween*>(&sequence)}) {
        EXPECT_FALSE(handle->IsActive());
        EXPECT_FALSE(handle->IsPlaying());
        EXPECT_EQ(handle->Duration(), 0.0f);
        handle->SetEase(Ease::InBack).OnComplete([] { FAIL() << "reached a live tween"; });
        handle->Pause();
        handle->Kill(true);
    }
    // Kept out of the loop, because adding items is possible only through the Sequence type.
    sequence.AppendInterval(1.0f);
    EXPECT_TRUE(other.IsActive());
    // 20 s pass the 10 s duration, so the tween must finish here. A pause that had reached it
    // would keep it active, and a completion callback that had reached it would fail the test.
    successor.Update(20.0f, 20.0f);
    EXPECT_FALSE(other.IsActive());
}

TEST_F(TweenEngineTest, CallbacksMayKillReplaceOrStartTweens) {
    Tweens().SetDefaultEase(Ease::Linear);
    CallbackLog log;
    // A completion that starts the next move of the same target, and wraps an earlier callback.
    Tween first = TransformTweens::LocalMoveX(Moved(), 1.0f, 0.2f);
    first.OnComplete([&log] { log.Add("first:original"); });
    // Takes the callback out of the tween, so that the wrapper below can own it and choose when to
    // call it. Setting a new one without this step would lose the first.
    Platform::TweenCallback original = first.TakeOnComplete();
    // The lambda owns the earlier callback through its capture, and mutable lets it call that
    // callback as a non-const object.
    first.OnComplete([&, original = std::move(original)]() mutable {
        original();
        log.Add("first:wrapped");
        // Made while the first move is being completed, on the same target. It still runs to its
        // own end at 2 instead of being swept away with the first.
        TransformTweens::LocalMoveX(Moved(), 2.0f, 0.2f).OnComplete([&log] { log.Add("second:complete"); });
    });
    // An update callback that kills its own tween.
    auto& other = CreateObject("Other").GetTransform();
    Tween self = TransformTweens::LocalMoveX(other, 10.0f, 1.0f);
    // Kills the tween from inside its own update. The handle is captured by reference, so it must
    // stay in scope as long as the tween can still call back.
    self.OnUpdate([&] {
        if (other.LocalPosition().x > 2.5f) self.Kill();
    });
    StepSeconds(1.0f, 0.1f);
    EXPECT_THAT(log.Lines(), testing::ElementsAre("first:original", "first:wrapped", "second:complete"));
    EXPECT_EQ(Moved().LocalPosition().x, 2.0f);
    // The value rises by 1 each step, so 3 is the first above 2.5. The steps that follow no longer
    // move it.
    EXPECT_NEAR(other.LocalPosition().x, 3.0f, 1e-4f);
}

TEST_F(TweenEngineTest, PausedTweensHoldAndSpeedScalesOneTween) {
    Tweens().SetDefaultEase(Ease::Linear);
    Tween tween = TransformTweens::LocalMoveX(Moved(), 10.0f, 1.0f).SetSpeed(2.0f);
    Step(2, 0.1f);
    // At double speed 0.2 s count as 0.4 s of the 1 s duration.
    EXPECT_NEAR(Moved().LocalPosition().x, 4.0f, 1e-4f);
    tween.Pause();
    EXPECT_FALSE(tween.IsPlaying());
    // Time spent paused is not made up for later; the tween continues from 0.4 s.
    Step(5, 0.1f);
    EXPECT_NEAR(Moved().LocalPosition().x, 4.0f, 1e-4f);
    tween.Play();
    // Three steps at double speed add the missing 0.6 s and land on the end.
    Step(3, 0.1f);
    EXPECT_EQ(Moved().LocalPosition().x, 10.0f);
}

// The update runs in the frame's tween phase: after OnFrame, before OnLateFrame.
class PhaseProbe : public Platform::Component {
public:
    // One entry per frame and hook, so the last entries of both lists come from the same frame.
    std::vector<float> seenInFrame, seenInLateFrame;
    void OnFrame() override { seenInFrame.push_back(GetTransform().LocalPosition().x); }
    void OnLateFrame() override { seenInLateFrame.push_back(GetTransform().LocalPosition().x); }
};

TEST_F(TweenEngineTest, TheEngineUpdatesTweensInItsTweenPhase) {
    auto& probe = Moved().Owner().AddComponent<PhaseProbe>();
    // The probe gets this frame before the tween exists, so the next frame is an ordinary one for
    // it.
    Step(1, 0.1f); // the probe's first frame
    Tweens().SetDefaultEase(Ease::Linear);
    TransformTweens::LocalMoveX(Moved(), 10.0f, 1.0f);
    Step(1, 0.1f);
    ASSERT_FALSE(probe.seenInFrame.empty());
    ASSERT_FALSE(probe.seenInLateFrame.empty());
    // Within one frame x is still 0 in OnFrame and already 1 in OnLateFrame, so the tween update
    // must have run between the two.
    EXPECT_EQ(probe.seenInFrame.back(), 0.0f);
    EXPECT_NEAR(probe.seenInLateFrame.back(), 1.0f, 1e-4f);
    EXPECT_EQ(&TweenEngine::Of(GetEngine()), GetEngine().FindSystem<TweenEngine>()) << "one system per engine";
}

TEST_F(TweenEngineTest, TweensMadeDuringAnUpdateStartAtTheNextOne) {
    Tweens().SetDefaultEase(Ease::Linear);
    auto& other = CreateObject("Other").GetTransform();
    // A duration of 0 makes this complete within the first update, so its callback creates the
    // second tween while the engine is still going through its tweens.
    TransformTweens::LocalMoveX(Moved(), 1.0f, 0.0f).OnComplete([&] {
        TransformTweens::LocalMoveX(other, 10.0f, 1.0f);
    });
    Step(1, 0.1f);
    EXPECT_EQ(other.LocalPosition().x, 0.0f);
    Step(1, 0.1f);
    // The first step did not count for the new tween. Had it started in the update that made it, x
    // would be 1 after that step and 2 here.
    EXPECT_NEAR(other.LocalPosition().x, 1.0f, 1e-4f);
}

TEST_F(TweenEngineTest, APausedTweenStillDiesWithItsTargetAndAThrowingCallbackLeavesTheEngineUsable) {
    auto& doomed = CreateObject("Doomed");
    CallbackLog log;
    Tween paused = TransformTweens::LocalMoveX(doomed.GetTransform(), 1.0f, 1.0f);
    log.Watch(paused, "paused");
    // Paused before its first update, so it never started and the log will hold no start line.
    paused.Pause();
    GetEngine().DestroyImmediate(doomed);
    Step(1, 0.1f);
    EXPECT_THAT(log.Lines(), testing::ElementsAre("paused:kill"));

    // Update is called directly from here on, so that the exception comes straight to EXPECT_THROW
    // without passing through the frame loop.
    TweenEngine& tweens = Tweens();
    int calls = 0;
    Tween throwing = TransformTweens::LocalMoveX(Moved(), 10.0f, 1.0f).SetEase(Ease::Linear);
    throwing.OnUpdate([&calls] {
        // Throws on the first call only, so the second update can show that the callback is still
        // attached.
        if (++calls == 1) throw std::runtime_error("bad handler");
    });
    EXPECT_THROW(tweens.Update(0.1f, 0.1f), std::runtime_error);
    tweens.Update(0.1f, 0.1f);
    EXPECT_EQ(calls, 2) << "the handler is kept and the engine updates again";
    // The time of the failed update was already added: two updates of 0.1 s give 2. If it were
    // lost, x would be 1.
    EXPECT_NEAR(Moved().LocalPosition().x, 2.0f, 1e-4f) << "the step that threw still counts";
}

TEST(TweenEngineStandaloneTest, UpdatesByHandAndPlainNumbers) {
    TweenEngine engine;
    engine.SetDefaultEase(Ease::Linear);
    std::vector<float> values;
    Tween number = engine.Number(2.0f, 4.0f, 1.0f, [&values](float v) { values.push_back(v); });
    // The first argument is the scaled step and the second the unscaled one. This tween follows
    // the scaled step, so the 0 beside it has no effect.
    engine.Update(0.5f, 0.0f);
    engine.Update(-3.0f, 0.0f); // negative steps count as 0
    engine.Update(0.5f, 0.0f);
    // 0.5 s of 1 s gives 3, halfway from 2 to 4. The negative step moves nothing back but still
    // calls the setter, hence the second 3.
    EXPECT_THAT(values, testing::ElementsAre(3.0f, 3.0f, 4.0f));
    EXPECT_FALSE(number.IsActive());

    float unscaled = 0.0f;
    engine.Number(0.0f, 1.0f, 1.0f, [&unscaled](float v) { unscaled = v; }).SetIgnoreTimeScale();
    // The scaled step is 0, so a value of 0.25 can come only from the unscaled step.
    engine.Update(0.0f, 0.25f);
    EXPECT_EQ(unscaled, 0.25f);
}

} // namespace

namespace {

// Engines of their own, made, played and ended on threads at once (the balancing report's trials):
// every handle must act on its own engine's tween, never on another thread's.
TEST(TweenEnginesOnThreads, HandlesActOnlyOnTheirOwnEngine) {
    if (!Platform::kHasWorkerThreads) GTEST_SKIP() << "no threads in this build";
    constexpr int kThreads = 8;
    constexpr int kEnginesPerThread = 400;
    // The one counter all threads write to, hence atomic. The threads only count, and the check is
    // made once at the end.
    std::atomic<int> killMissed{0};
    // Engine, value and tween are local to each pass, so any mix-up between threads would have to
    // come from state that engines or handles share behind the scenes.
    auto play = [&] {
        for (int i = 0; i < kEnginesPerThread; ++i) {
            TweenEngine engine;
            float value = 0.0f;
            Tween tween = engine.Number(0.0f, 1.0f, 1.0f, [&value](float v) { value = v; });
            // Killed before the first update, so the setter must not run at all. If the kill went
            // astray, the update below would set the value to 0.5 and the pass would be counted.
            tween.Kill();
            engine.Update(0.5f, 0.5f);
            if (value != 0.0f) ++killMissed;
        }
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) threads.emplace_back(play);
    // Joining comes before the counter is read, and it also keeps the variables captured by
    // reference in scope until the last thread is done.
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(killMissed.load(), 0) << "a kill reached another thread's tween, not its own";
}

} // namespace
