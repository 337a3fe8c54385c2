/*
 * Checks what becomes of a tween when its target goes away: it is killed, does not complete and
 * writes nothing more. The target may be destroyed between steps, at the end of a frame, by a
 * callback during the update, or before the tween is even made. Scene objects and plain shared
 * objects are both covered, the latter by dropping the last shared_ptr. The remaining test runs
 * the ready-made property forms on small components, which gives exact values and shows that
 * tweens are told apart by component.
 */
#include "TweenTestSupport.h"

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/math/Color.h"
#include "platform/tween/PropertyTweens.h"
#include "platform/tween/TransformTweens.h"

namespace {

using Platform::Color;
using Platform::Ease;
using Platform::Tween;
using Platform::Vector2;
using Platform::Vector3;
using TweenTests::CallbackLog;
namespace PropertyTweens = Platform::PropertyTweens;
namespace TransformTweens = Platform::TransformTweens;

// Stand-ins with the members of the UI and render types the ready-made forms are written for.
class FakeRect : public Platform::Component {
public:
    Vector2 AnchoredPosition() const { return anchored_; }
    void SetAnchoredPosition(Vector2 value) { anchored_ = value; }
    Vector2 SizeDelta() const { return size_; }
    void SetSizeDelta(Vector2 value) { size_ = value; }

private:
    Vector2 anchored_{0.0f};
    // The size tween starts from here, so halfway to 300 its width is (100 + 300) / 2 = 200.
    Vector2 size_{100.0f, 50.0f};
};

// Holds an alpha inside a colour and a separate fill amount, so that a fade and a fill can run on
// one component at the same time without touching each other's value.
class FakeImage : public Platform::Component {
public:
    Color GetColor() const { return color_; }
    void SetColor(Color value) { color_ = value; }
    float FillAmount() const { return fill_; }
    void SetFillAmount(float value) { fill_ = value; }

private:
    // An alpha below 1 shows that a fade starts from the current value: halfway to 0 it is 0.4,
    // not 0.5.
    Color color_{0.2f, 0.4f, 0.6f, 0.8f};
    float fill_ = 1.0f;
};

// Alpha is a number of its own here and not part of a colour, yet the same Fade call has to drive
// it.
class FakeCanvasGroup : public Platform::Component {
public:
    float Alpha() const { return alpha_; }
    void SetAlpha(float value) { alpha_ = value; }

private:
    float alpha_ = 1.0f;
};

// A plain shared object, as materials are.
class FakeMaterial {
public:
    Color GetColor() const { return color_; }
    void SetColor(Color value) { color_ = value; }

private:
    Color color_{1, 0, 0, 1};
};

class TargetLivenessTest : public TweenTests::TweenFixture {
protected:
    // Linear easing keeps the half-time values at the plain middle between start and end.
    TargetLivenessTest() { Tweens().SetDefaultEase(Ease::Linear); }
};

TEST_F(TargetLivenessTest, ATweenOnAnObjectDestroyedMidwayIsKilledWithoutCompleting) {
    // Both ways of destroying an object run through the same checks; they differ only in how many
    // updates the tween still gets.
    for (const bool immediate : {true, false}) {
        auto& doomed = CreateObject("Doomed");
        CallbackLog log;
        Tween move = TransformTweens::LocalMoveX(doomed.GetTransform(), 10.0f, 1.0f);
        Tween scale = TransformTweens::Scale(doomed.GetTransform(), 2.0f, 1.0f);
        log.Watch(move, "move"), log.Watch(scale, "scale");
        int updates = 0;
        move.OnUpdate([&updates] { ++updates; });
        Step(3, 0.1f);
        // Drops the start lines, so that the log compared below holds just what the destruction
        // caused.
        log.Clear();
        // Deferred destruction ends with the frame; the tweens see the object gone at the next update.
        if (immediate)
            GetEngine().DestroyImmediate(doomed);
        else
            GetEngine().Destroy(doomed);
        Step(1, 0.1f);
        // With immediate destruction the object is gone before the fourth step, so the count stays
        // at 3. With deferred destruction it still exists when that step updates the tweens, so
        // there is one more call.
        const int updatesAfter = immediate ? 3 : 4;
        EXPECT_EQ(updates, updatesAfter);
        Step(20, 0.1f); // AddressSanitizer catches any write to the freed transform
        EXPECT_EQ(updates, updatesAfter);
        // Twenty steps pass the 1 s duration by far, so a tween that had survived would have
        // logged a step and a complete line here.
        EXPECT_THAT(log.Lines(), testing::ElementsAre("move:kill", "scale:kill")) << "immediate " << immediate;
        EXPECT_FALSE(move.IsActive());
        EXPECT_FALSE(scale.IsActive());
        move.Complete(); // the stale handle does nothing
        // Also ensures that the second pass of the loop starts with no tweens left over from the
        // first.
        EXPECT_EQ(Tweens().ActiveCount(), 0u);
    }
}

TEST_F(TargetLivenessTest, ATargetDestroyedByTheTweensOwnCallbacksIsNeverWritten) {
    auto& doomed = CreateObject("Doomed");
    CallbackLog log;
    Tween tween = TransformTweens::LocalMoveX(doomed.GetTransform(), 10.0f, 1.0f);
    log.Watch(tween, "t");
    // This replaces the start callback that Watch installed, so it must come after Watch and log
    // the line itself.
    tween.OnStart([this, &doomed, &log] {
        log.Add("t:start");
        GetEngine().DestroyImmediate(doomed);
    });
    Platform::Sequence sequence = Tweens().CreateSequence();
    auto& other = CreateObject("Other");
    // The callback and the scale both sit at time 0. The callback runs first and removes the
    // target just before the scale would start.
    sequence.AppendCallback([this, &other] { GetEngine().DestroyImmediate(other); })
        .Append(TransformTweens::Scale(other.GetTransform(), 2.0f, 0.5f));
    log.Watch(sequence, "seq");
    Step(3, 0.1f); // AddressSanitizer catches a write to either freed transform
    // The tween finds its target gone at its next check; the sequence at its next item.
    EXPECT_THAT(log.Lines(), testing::ElementsAre("t:start", "seq:start", "seq:kill", "t:kill"));
}

TEST_F(TargetLivenessTest, CompletingATweenWhoseTargetIsGoneKillsItWithoutTouchingIt) {
    auto& doomed = CreateObject("Doomed");
    CallbackLog log;
    Tween tween = TransformTweens::LocalMoveX(doomed.GetTransform(), 10.0f, 1.0f);
    log.Watch(tween, "t");
    Step(2, 0.1f);
    GetEngine().DestroyImmediate(doomed);
    log.Clear();
    tween.Complete();
    // Complete would normally jump to the end value and report step and complete. With the target
    // gone, just the kill remains.
    EXPECT_THAT(log.Lines(), testing::ElementsAre("t:kill"));
}

TEST_F(TargetLivenessTest, ASequenceDiesWithTheTargetOfAnyOfItsTweens) {
    auto& coin = CreateObject("Coin");
    CallbackLog log;
    Platform::Sequence flight = Tweens().CreateSequence();
    // The scale spans 0.0 - 0.3 and the move 0.3 - 0.8, so the callback is due at 0.8 s. The coin
    // disappears at 0.4 s, during the move.
    flight.Append(TransformTweens::Scale(coin.GetTransform(), 2.0f, 0.3f))
        .Append(TransformTweens::Move(coin.GetTransform(), {5, 5, 0}, 0.5f))
        .AppendCallback([&log] { log.Add("landed"); });
    log.Watch(flight, "flight");
    Step(4, 0.1f);
    GetEngine().DestroyImmediate(coin);
    Step(10, 0.1f);
    // The steps reach 1.4 s, well past the callback's time, so its absence shows that the rest of
    // the timeline is dropped with the target.
    EXPECT_THAT(log.Lines(), testing::ElementsAre("flight:start", "flight:kill"));

    // A sequence bound to an object by SetTarget dies with it too, and Kill(target) finds it.
    auto& owner = CreateObject("Owner");
    Platform::Sequence wait = Tweens().CreateSequence();
    // An interval has no target of its own, so without SetTarget this sequence would not be tied
    // to the object.
    wait.AppendInterval(1.0f).SetTarget(owner);
    EXPECT_TRUE(Tweens().IsTweening(&owner));
    GetEngine().DestroyImmediate(owner);
    Step(1, 0.1f);
    EXPECT_FALSE(wait.IsActive());
}

TEST_F(TargetLivenessTest, UiFormsDriveAnchoredPositionSizeFillAndAlpha) {
    auto& element = CreateObject("Element");
    auto& rect = element.AddComponent<FakeRect>();
    auto& image = element.AddComponent<FakeImage>();
    auto& group = element.AddComponent<FakeCanvasGroup>();
    rect.SetAnchoredPosition({50, 20});

    // From gives the start and the first number stays the end, so the tween runs from -400 to
    // -200. The y value of 20 is kept.
    PropertyTweens::AnchorPosX(rect, -200.0f, 1.0f).From(-400.0f);
    EXPECT_EQ(rect.AnchoredPosition(), Vector2(-400, 20)) << "the start value is set when the tween is made";
    PropertyTweens::SizeDelta(rect, {300, 150}, 1.0f);
    PropertyTweens::FillAmount(image, 0.0f, 1.0f);
    PropertyTweens::Fade(image, 0.0f, 1.0f);
    PropertyTweens::Fade(group, 0.5f, 1.0f);
    Step(5, 0.1f);
    // Half time for all five tweens: -400 to -200 gives -300, an alpha of 0.8 gives 0.4, and a
    // group alpha from 1 to 0.5 gives 0.75.
    EXPECT_NEAR(rect.AnchoredPosition().x, -300.0f, 1e-3f);
    EXPECT_EQ(rect.AnchoredPosition().y, 20.0f);
    EXPECT_NEAR(rect.SizeDelta().x, 200.0f, 1e-3f);
    EXPECT_NEAR(image.FillAmount(), 0.5f, 1e-5f);
    EXPECT_NEAR(image.GetColor().a, 0.4f, 1e-5f);
    EXPECT_EQ(image.GetColor().r, 0.2f) << "a fade changes the alpha only";
    EXPECT_NEAR(group.Alpha(), 0.75f, 1e-5f);

    // Begins while the x tween on the same position is still running. Both reach their ends,
    // because each changes one axis and leaves the other as it finds it.
    PropertyTweens::AnchorPosY(rect, 120.0f, 0.5f);
    StepSeconds(0.6f, 0.1f);
    EXPECT_EQ(rect.AnchoredPosition(), Vector2(-200, 120));
    EXPECT_EQ(rect.SizeDelta(), Vector2(300, 150));
    EXPECT_EQ(image.GetColor(), Color(0.2f, 0.4f, 0.6f, 0.0f));
    EXPECT_EQ(group.Alpha(), 0.5f);

    // Killing the tweens of one component leaves the others' alone.
    PropertyTweens::ColorTo(image, Color(1, 1, 1, 1), 1.0f);
    PropertyTweens::PunchAnchorPos(rect, {10, 0}, 0.5f);
    // The earlier fill and fade have finished by now, so the colour tween is the one tween left on
    // the image. The rect sits on the same object but counts as a different target.
    EXPECT_EQ(Tweens().Kill(&image), 1);
    EXPECT_TRUE(Tweens().IsTweening(&rect));
    StepSeconds(0.6f, 0.1f);
    EXPECT_EQ(rect.AnchoredPosition(), Vector2(-200, 120)) << "the punch came back exactly";
}

TEST_F(TargetLivenessTest, APlainSharedTargetIsWatchedThroughAWeakPointer) {
    auto material = std::make_shared<FakeMaterial>();
    CallbackLog log;
    // The engine is passed in here, whereas the component forms above are called without one.
    Tween fade = PropertyTweens::Fade(Tweens(), material, 0.0f, 1.0f);
    log.Watch(fade, "fade");
    Step(5, 0.1f);
    EXPECT_NEAR(material->GetColor().a, 0.5f, 1e-5f);
    EXPECT_EQ(material->GetColor().r, 1.0f);

    std::weak_ptr<FakeMaterial> watch = material;
    material.reset(); // the last owner lets go mid-way
    // Proves that the tween does not keep the material alive. If it held a shared_ptr, the target
    // could not disappear and the checks below would mean nothing.
    ASSERT_TRUE(watch.expired());
    Step(10, 0.1f);
    EXPECT_THAT(log.Lines(), testing::ElementsAre("fade:start", "fade:kill"));

    auto tinted = std::make_shared<FakeMaterial>();
    // The returned handle is dropped at once; the engine keeps the tween running without it. All
    // four channels change and end exactly on the given colour.
    PropertyTweens::ColorTo(Tweens(), tinted, Color(0, 0, 1, 0), 0.5f);
    StepSeconds(0.6f, 0.1f);
    EXPECT_EQ(tinted->GetColor(), Color(0, 0, 1, 0));
}

TEST_F(TargetLivenessTest, ATweenMadeOnAHandleThatIsAlreadyNullNeverTouchesAnything) {
    Platform::Ref<Platform::Transform> gone;
    {
        auto& doomed = CreateObject("Doomed");
        // The handle is taken while the transform still exists and turns null when the object is
        // destroyed, so it differs from one that was null from the beginning.
        gone = Platform::Ref<Platform::Transform>(doomed.GetTransform());
        GetEngine().DestroyImmediate(doomed);
    }
    bool wrote = false;
    CallbackLog log;
    Tween tween = Tweens().To(
        gone, [] { return 0.0f; }, [&wrote](float) { wrote = true; }, 1.0f, 0.5f);
    log.Watch(tween, "t");
    // On a live target From writes the start value at once, so this checks a second way to the
    // setter besides the update.
    tween.From(3.0f);
    Step(2, 0.1f);
    EXPECT_FALSE(wrote);
    // There is no start line: the target is checked before the tween may start.
    EXPECT_THAT(log.Lines(), testing::ElementsAre("t:kill"));
}

} // namespace
