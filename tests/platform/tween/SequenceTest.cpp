/*
 * Plays sequences, timelines made of tweens, callbacks and intervals, in small simulated steps and
 * checks which values and log lines they have produced by then. A test builds its timeline first
 * and then advances the engine's clock, so an expected value depends on all the time stepped since
 * the sequence was made. Nested tweens and sequences run on the clock of the outermost one, which
 * also decides when they end. The tests cover placement on the timeline, nesting, early endings,
 * loops in both directions, the two clocks and timelines of length 0.
 */
#include "TweenTestSupport.h"

#include "platform/tween/TransformTweens.h"

namespace {

using Platform::Ease;
using Platform::LoopType;
using Platform::Sequence;
using Platform::Tween;
using Platform::Vector3;
using TweenTests::CallbackLog;
namespace TransformTweens = Platform::TransformTweens;

// Linear easing turns mid-way values into plain proportions: 0.4 s into a 1 s move from 0 to 10
// gives 4. With another default ease, the numbers taken part-way through a tween would not hold.
class SequenceTest : public TweenTests::TweenFixture {
protected:
    SequenceTest() { Tweens().SetDefaultEase(Ease::Linear); }
};

TEST_F(SequenceTest, AppendJoinInsertIntervalsAndCallbacksPlaceItemsOnTheTimeline) {
    auto& other = CreateObject("Other").GetTransform();
    CallbackLog log;
    Sequence sequence = Tweens().CreateSequence();
    sequence
        .AppendInterval(0.2f)                                      // 0.0 - 0.2
        .Append(TransformTweens::LocalMoveX(Moved(), 10.0f, 1.0f)) // 0.2 - 1.2
        .Join(TransformTweens::LocalMoveX(other, 5.0f, 0.5f))      // 0.2 - 0.7
        .AppendCallback([&log] { log.Add("at 1.2"); })
        .Insert(0.0f, TransformTweens::Scale(other, 2.0f, 0.1f)) // 0.0 - 0.1
        .InsertCallback(0.5f, [&log] { log.Add("at 0.5"); })
        .AppendInterval(0.3f); // ends at 1.5
    log.Watch(sequence, "seq");
    // The appended items alone set this length: 0.2 + 1.0 + 0.3. The joined and inserted items end
    // earlier, so they add nothing.
    EXPECT_FLOAT_EQ(sequence.Duration(), 1.5f);

    // At 0.2 s the inserted scale has ended, while the move is only about to begin; hence x is
    // still exactly 0.
    Step(2, 0.1f);
    EXPECT_EQ(other.LocalScale(), Vector3(2.0f));
    EXPECT_EQ(Moved().LocalPosition().x, 0.0f) << "still in the opening interval";
    Step(4, 0.1f); // 0.6
    // Both read 4 at 0.4 s into their tweens, by different routes: 10 * 0.4 / 1.0 here and 5 * 0.4
    // / 0.5 for the joined move.
    EXPECT_NEAR(Moved().LocalPosition().x, 4.0f, 1e-4f);
    EXPECT_NEAR(other.LocalPosition().x, 4.0f, 1e-4f);
    EXPECT_THAT(log.Lines(), testing::ElementsAre("seq:start", "at 0.5"));
    // At 1.3 s both moves are over. A finished tween sits exactly on its end value, so these
    // checks need no tolerance.
    Step(7, 0.1f); // 1.3
    EXPECT_EQ(Moved().LocalPosition().x, 10.0f);
    EXPECT_EQ(other.LocalPosition().x, 5.0f);
    EXPECT_THAT(log.Lines(), testing::ElementsAre("seq:start", "at 0.5", "at 1.2"));
    EXPECT_TRUE(sequence.IsActive()) << "the closing interval runs";
    // This goes to 1.6 s, a step beyond the end at 1.5, so rounding in the summed steps cannot
    // leave the sequence unfinished.
    Step(3, 0.1f);
    EXPECT_THAT(log.Lines(),
                testing::ElementsAre("seq:start", "at 0.5", "at 1.2", "seq:step", "seq:complete", "seq:kill"));
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, TweensOfOneSequenceOnOneValuePlayInTurnFromWhereThePreviousEnded) {
    Moved().SetLocalScale(Vector3(1.0f));
    Sequence sequence = Tweens().CreateSequence();
    // The first tween spans 0.0 - 0.2, the gap lasts until 0.35 and the second tween spans 0.35 -
    // 0.55.
    sequence.Append(TransformTweens::Scale(Moved(), 3.0f, 0.2f))
        .AppendInterval(0.15f)
        .Append(TransformTweens::Scale(Moved(), 1.0f, 0.2f));
    // 0.3 s falls in the gap, where the value holds at the first tween's end.
    Step(3, 0.1f);
    EXPECT_EQ(Moved().LocalScale(), Vector3(3.0f));
    Step(2, 0.1f); // 0.5: the second tween began at 0.35 from 3
    // 0.15 s of 0.2 s is a share of 0.75, which gives 1.5. Had the second tween read its start
    // when it was made, it would run from 1 to 1 and show no movement.
    EXPECT_NEAR(Moved().LocalScale().x, 3.0f - 2.0f * 0.75f, 1e-4f);
    Step(1, 0.1f);
    EXPECT_EQ(Moved().LocalScale(), Vector3(1.0f));
}

TEST_F(SequenceTest, NestedSequencesAndChildCallbacksPlayWithTheirParent) {
    CallbackLog log;
    Sequence inner = Tweens().CreateSequence();
    Tween move = TransformTweens::LocalMoveX(Moved(), 1.0f, 0.2f);
    // The callbacks are attached before the tween joins a sequence and still fire once it is
    // nested.
    log.Watch(move, "move");
    inner.AppendCallback([&log] { log.Add("inner:begin"); }).Append(move).AppendCallback([&log] {
        log.Add("inner:end");
    });
    Sequence outer = Tweens().CreateSequence();
    outer.AppendInterval(0.1f).Append(inner).AppendCallback([&log] { log.Add("outer:end"); });
    log.Watch(outer, "outer");
    // The inner sequence counts with its full 0.2 s after the 0.1 s interval; callbacks take no
    // time.
    EXPECT_FLOAT_EQ(outer.Duration(), 0.3f);

    move.Kill(); // a nested tween takes no orders of its own
    // The Kill above is ignored, which the later move:complete line confirms.
    EXPECT_TRUE(move.IsActive());
    StepSeconds(0.35f, 0.05f);
    EXPECT_EQ(Moved().LocalPosition().x, 1.0f);
    // Items that fall on the same moment run in the order they were appended, so inner:end follows
    // move:complete and comes before outer:end. The nested tween reports its kill only when the
    // outermost sequence ends, just ahead of outer:kill.
    EXPECT_THAT(log.Lines(), testing::ElementsAre("outer:start", "inner:begin", "move:start", "move:step",
                                                  "move:complete", "inner:end", "outer:end", "outer:step",
                                                  "outer:complete", "move:kill", "outer:kill"));
}

TEST_F(SequenceTest, KillingASequenceKillsItsTweensWithoutCompletingCompletingRunsEverythingLeft) {
    CallbackLog log;
    // Makes the same timeline for both endings: a from 0.0 to 0.5, the callback at 0.5, b from 0.5
    // to 1.0. The local handles may go out of scope, because the engine keeps the tweens.
    auto build = [&] {
        Sequence sequence = Tweens().CreateSequence();
        Tween a = TransformTweens::LocalMoveX(Moved(), 1.0f, 0.5f);
        Tween b = TransformTweens::LocalMoveY(Moved(), 1.0f, 0.5f);
        log.Watch(a, "a"), log.Watch(b, "b");
        sequence.Append(a).AppendCallback([&log] { log.Add("middle"); }).Append(b);
        log.Watch(sequence, "seq");
        return sequence;
    };
    Sequence killed = build();
    Step(2, 0.1f);
    log.Clear();
    killed.Kill();
    // b had not started yet and still reports its kill. No step or complete line appears, and
    // "middle" is skipped.
    EXPECT_THAT(log.Lines(), testing::ElementsAre("a:kill", "b:kill", "seq:kill"));
    // 0.2 s of a 0.5 s move to 1 gives 0.4, and Kill leaves it there.
    EXPECT_NEAR(Moved().LocalPosition().x, 0.4f, 1e-4f);

    Moved().SetLocalPosition({0, 0, 0});
    log.Clear();
    Sequence completed = build();
    Step(2, 0.1f);
    // Called at 0.2 s, this plays the remaining timeline within the call: a ends, the callback
    // runs, b starts and ends. No further step is needed before the checks.
    completed.Complete();
    EXPECT_EQ(Moved().LocalPosition(), Vector3(1, 1, 0));
    // Each child is finished before the next one starts, but their kills wait until the sequence
    // itself has completed.
    EXPECT_THAT(log.Lines(),
                testing::ElementsAre("seq:start", "a:start", "a:step", "a:complete", "middle", "b:start", "b:step",
                                     "b:complete", "seq:step", "seq:complete", "a:kill", "b:kill", "seq:kill"));
}

TEST_F(SequenceTest, AYoyoSequencePlaysBackwardsWithoutRepeatingItsCallbacks) {
    int calls = 0;
    Sequence sequence = Tweens().CreateSequence();
    sequence.Append(TransformTweens::LocalMoveX(Moved(), 10.0f, 1.0f)).InsertCallback(0.5f, [&calls] { ++calls; });
    sequence.SetLoops(3, LoopType::Yoyo);
    // One value for each half second of three 1 s cycles: out, back and out again. The odd count
    // makes the sequence end at 10.
    const float expected[] = {5, 10, 5, 0, 5, 10};
    for (const float x : expected) {
        Step(5, 0.1f);
        EXPECT_NEAR(Moved().LocalPosition().x, x, 1e-4f);
    }
    // The callback fires at 0.5 s and at 2.5 s. The backward cycle passes the same point at 1.5 s
    // without calling it.
    EXPECT_EQ(calls, 2) << "once in each forward cycle";
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, ARestartingSequenceResetsItsTweensAtEveryCycle) {
    Sequence sequence = Tweens().CreateSequence();
    sequence.Append(TransformTweens::LocalMoveX(Moved(), 10.0f, 0.5f)).AppendInterval(0.5f);
    sequence.SetLoops(2, LoopType::Restart);
    // 0.9 s lies in the trailing interval of the first cycle, so the move holds its end value.
    Step(9, 0.1f);
    EXPECT_EQ(Moved().LocalPosition().x, 10.0f);
    Step(3, 0.1f);
    // 0.2 s of 0.5 s gives 4. Without the reset the tween would begin its second cycle at 10 and
    // have nowhere to go.
    EXPECT_NEAR(Moved().LocalPosition().x, 4.0f, 1e-4f) << "0.2 s into the second cycle, from the start again";
}

TEST_F(SequenceTest, AnIntervalAloneIsAWaitOnEitherClock) {
    bool scaledDone = false, realDone = false;
    Sequence scaled = Tweens().CreateSequence();
    scaled.AppendInterval(2.0f).OnComplete([&scaledDone] { scaledDone = true; });
    Sequence real = Tweens().CreateSequence();
    real.AppendInterval(2.0f).OnComplete([&realDone] { realDone = true; });
    real.SetIgnoreTimeScale();
    GetEngine().GetTime().SetTimeScale(0.5f);
    // Both clocks get the same real time. At half speed about 2 real seconds are about 1 game
    // second, so only the unscaled wait is over.
    StepSeconds(2.05f, 0.1f);
    EXPECT_TRUE(realDone);
    EXPECT_FALSE(scaledDone);
    StepSeconds(1.8f, 0.1f);
    EXPECT_FALSE(scaledDone) << "not before 4 real seconds at half speed";
    Step(2, 0.1f);
    EXPECT_TRUE(scaledDone);
}

TEST_F(SequenceTest, AnEmptySequenceAndCallbacksAtZeroRunAtTheFirstUpdate) {
    CallbackLog log;
    Sequence empty = Tweens().CreateSequence();
    log.Watch(empty, "empty");
    Sequence callbacks = Tweens().CreateSequence();
    callbacks.AppendCallback([&log] { log.Add("one"); }).AppendCallback([&log] { log.Add("two"); });
    Step(1, 0.1f);
    // Length 0 does not shorten the life of a sequence: start, step, complete and kill come in one
    // update. The empty sequence was made first, so its lines precede the callbacks, which keep
    // their append order.
    EXPECT_THAT(log.Lines(),
                testing::ElementsAre("empty:start", "empty:step", "empty:complete", "empty:kill", "one", "two"));
    EXPECT_FALSE(callbacks.IsActive());

    // An endless loop of a timeline of length 0 plays it once per update.
    int calls = 0, cycles = 0;
    Sequence endless = Tweens().CreateSequence();
    // Time cannot limit the cycles of a loop of length 0, so the count is one per update: three
    // steps give three calls and three cycles.
    endless.AppendCallback([&calls] { ++calls; }).SetLoops(-1).OnStepComplete([&cycles] { ++cycles; });
    Step(3, 0.1f);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(cycles, 3);
    EXPECT_TRUE(endless.IsActive());
}

TEST_F(SequenceTest, DelaysLoopsAndPrependedItemsTakeTheirPlaceOnTheTimeline) {
    auto& other = CreateObject("Other").GetTransform();
    Sequence sequence = Tweens().CreateSequence();
    // 0.2 s of delay, then two cycles of 0.3 s: the item spans 0.8 s.
    sequence.Append(TransformTweens::LocalMoveX(Moved(), 3.0f, 0.3f).SetDelay(0.2f).SetLoops(2, LoopType::Yoyo))
        .Prepend(TransformTweens::LocalMoveY(other, 1.0f, 0.5f)) // now 0.0 - 0.5, the move 0.5 - 1.3
        .PrependInterval(0.1f);                                  // everything 0.1 later
    // 0.1 + 0.5 + 0.8. The delay counts once, not per cycle, so on the final timeline the x move
    // goes out from 0.8 to 1.1 and back until 1.4.
    EXPECT_FLOAT_EQ(sequence.Duration(), 1.4f);
    Step(6, 0.1f); // 0.6: the y move is done, the x move still in its delay
    EXPECT_EQ(other.LocalPosition().y, 1.0f);
    EXPECT_EQ(Moved().LocalPosition().x, 0.0f);
    Step(4, 0.1f); // 1.0: 0.2 s into the x move's first cycle
    // 0.2 s of a 0.3 s cycle to 3 gives 2; the same time into the way back gives 3 - 2 = 1.
    EXPECT_NEAR(Moved().LocalPosition().x, 2.0f, 1e-4f);
    Step(3, 0.1f); // 1.3: 0.2 s into the way back
    EXPECT_NEAR(Moved().LocalPosition().x, 1.0f, 1e-4f);
    Step(2, 0.1f);
    EXPECT_EQ(Moved().LocalPosition().x, 0.0f);
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, ANestedSequencePlaysBackwardsInsideAYoyoParent) {
    auto& other = CreateObject("Other").GetTransform();
    Sequence inner = Tweens().CreateSequence();
    inner.Append(TransformTweens::LocalMoveX(Moved(), 4.0f, 0.4f))
        .Append(TransformTweens::LocalMoveX(other, 4.0f, 0.4f));
    Sequence outer = Tweens().CreateSequence();
    // The outer cycle lasts 1.0 s: the interval and then 0.8 s of inner sequence. At a time t in
    // the backward cycle the timeline stands at 2.0 - t.
    outer.AppendInterval(0.2f).Append(inner);
    outer.SetLoops(2, LoopType::Yoyo);
    // Forward: 0.2 interval, Moved 0.2 - 0.6, other 0.6 - 1.0. Back: other 1.0 - 1.4, Moved 1.4 - 1.8.
    Step(8, 0.1f);
    EXPECT_EQ(Moved().LocalPosition().x, 4.0f);
    EXPECT_NEAR(other.LocalPosition().x, 2.0f, 1e-4f);
    Step(4, 0.1f); // 1.2: on the way back, other is halfway home, Moved not yet moving
    // 2.0 - 1.2 = 0.8 is the point already seen on the way out at 0.8 s, so both values match that
    // check.
    EXPECT_NEAR(other.LocalPosition().x, 2.0f, 1e-4f);
    EXPECT_EQ(Moved().LocalPosition().x, 4.0f);
    Step(4, 0.1f); // 1.6
    EXPECT_EQ(other.LocalPosition().x, 0.0f);
    // 2.0 - 1.6 = 0.4, which is 0.2 s into the first inner move, half of its 4 units. The second
    // move has been played back to its start.
    EXPECT_NEAR(Moved().LocalPosition().x, 2.0f, 1e-4f);
    Step(5, 0.1f);
    EXPECT_EQ(Moved().LocalPosition().x, 0.0f);
    EXPECT_FALSE(outer.IsActive());
}

} // namespace
