/*
 * Tests a component that plays a curve over time, and the factory that makes such players. The
 * first fixture records what the player raises in ticks_ and finishes_; its tests call Play,
 * advance by frames of known length, and compare the records and the player's clock. The factory
 * tests cover a player built by a supplied function and one built the default way, both of which
 * wait for Play.
 */
#include <gmock/gmock.h>

#include <memory>
#include <vector>

#include "EngineFixture.h"
#include "library/miscellaneous/AnimationCurvePlayer.h"
#include "library/miscellaneous/AnimationCurvePlayerFactory.h"
#include "library/miscellaneous/ScaledAnimationCurve.h"
#include "platform/core/SceneObject.h"
#include "platform/di/DiContainer.h"

namespace {

using Vornkit::Assembly::Miscellaneous::Controller::AnimationCurvePlayer;
using Vornkit::Assembly::Miscellaneous::Model::ScaledAnimationCurve;

class AnimationCurvePlayerTest : public TestSupport::EngineFixture {
protected:
    // The curve is 2 s long and 10 high, so frames of 0.25 s reach its end on the eighth and pass
    // it on the ninth. The subscriptions must precede Play, which raises its first tick before it
    // returns.
    AnimationCurvePlayerTest() : player_(CreateObject("Player").AddComponent<AnimationCurvePlayer>()) {
        curve_ = std::make_shared<ScaledAnimationCurve>();
        curve_->x = 2.0f;
        curve_->y = 10.0f;
        player_.ScaledAnimationCurve = curve_;
        player_.Tick.Subscribe([this](float value) { ticks_.push_back(value); });
        player_.Finish.Subscribe([this] { ++finishes_; });
        Step(1); // the player's first frame
    }

    AnimationCurvePlayer& player_;
    std::shared_ptr<ScaledAnimationCurve> curve_;
    std::vector<float> ticks_;
    int finishes_ = 0;
};

TEST_F(AnimationCurvePlayerTest, TicksAtOnceThenEveryFrameAndFinishesOncePastTheLength) {
    player_.Play();
    EXPECT_THAT(ticks_, testing::ElementsAre(0.0f)) << "the value at time 0, before Play returns";
    EXPECT_TRUE(player_.IsPlaying());

    // One tick from Play and eight from the frames make nine. ticks_[4] belongs to 4 × 0.25 = 1 s,
    // halfway along, hence 0.5 × 10 = 5. Reaching the length exactly does not finish; only going
    // beyond it does.
    Step(8, 0.25f); // exactly 2 s: not past the length yet
    EXPECT_EQ(ticks_.size(), 9u);
    EXPECT_NEAR(ticks_[4], 5.0f, 1e-4f) << "the middle of the default curve";
    EXPECT_EQ(player_.Time(), 2.0f);
    EXPECT_EQ(finishes_, 0);
    EXPECT_TRUE(player_.IsPlaying());

    // At 2.25 s the player raises a last tick, the tenth, together with Finish. The four frames
    // after that must add neither.
    Step(1, 0.25f);
    EXPECT_EQ(finishes_, 1);
    EXPECT_FALSE(player_.IsPlaying());
    EXPECT_EQ(ticks_.back(), 10.0f) << "clamped: the end value times y";
    Step(4, 0.25f);
    EXPECT_EQ(ticks_.size(), 10u);
    EXPECT_EQ(finishes_, 1);
}

TEST_F(AnimationCurvePlayerTest, UnclampedTicksUseTheUnclampedForm) {
    player_.Clamped = false;
    curve_->y = 1.0f;
    player_.Play();
    Step(12, 0.25f);
    EXPECT_EQ(ticks_.back(), 1.0f);
    // ticks_[2] was raised two frames after Play, at 2 × 0.25 = 0.5 s.
    EXPECT_NEAR(ticks_[2], curve_->EvaluateUnclamped(0.5f), 1e-6f);
}

TEST_F(AnimationCurvePlayerTest, EachModeFollowsItsOwnClock) {
    // A time scale of 0 tells the two clocks apart: frames still last 0.25 s of real time but no
    // game time.
    GetEngine().GetTime().SetTimeScale(0.0f);
    player_.Mode = AnimationCurvePlayer::Modes::Scaled;
    player_.Play();
    Step(5, 0.25f);
    EXPECT_EQ(player_.Time(), 0.0f) << "game time stands still";

    player_.Mode = AnimationCurvePlayer::Modes::Unscaled;
    // Play restarts the clock from 0, so the 1 s below comes from these 4 × 0.25 s alone.
    player_.Play();
    Step(4, 0.25f);
    EXPECT_EQ(player_.Time(), 1.0f) << "real time goes on";

    GetEngine().GetTime().SetTimeScale(1.0f);
    player_.Mode = AnimationCurvePlayer::Modes::Fixed;
    player_.Play();
    Step(1, 0.1f); // five fixed steps of 0.02 s
    EXPECT_NEAR(player_.Time(), 0.1f, 1e-5f);
}

TEST_F(AnimationCurvePlayerTest, StopRaisesNothingAndPlayRestarts) {
    player_.Play();
    Step(4, 0.25f);
    player_.Stop();
    // These 5 s go well past the 2 s length, so a player that still ran would finish here. Instead
    // the record stays at one tick from Play plus four frames, and the time stays where Stop left
    // it.
    Step(20, 0.25f);
    EXPECT_EQ(finishes_, 0);
    EXPECT_EQ(ticks_.size(), 5u);
    EXPECT_EQ(player_.Time(), 1.0f);

    player_.Play();
    EXPECT_EQ(player_.Time(), 0.0f);
    EXPECT_EQ(ticks_.back(), 0.0f);
}

struct CurveLog {
    int made = 0;
};

// A player whose injection shows that the factory's container made it.
class InjectedPlayer : public AnimationCurvePlayer, public Platform::Injectable {
public:
    std::shared_ptr<CurveLog> log;
    void Inject(Platform::Injector& injector) override { injector.Field(log); }
    // Relies on injection having run before creation, as log is used at once.
    void OnCreate() override { ++log->made; }
};

class AnimationCurvePlayerFactoryTest : public TestSupport::EngineFixture {};

TEST_F(AnimationCurvePlayerFactoryTest, MakesAnInjectedPlayerOnANewObjectOfItsContextWithoutPlayingIt) {
    Platform::SceneObject& root = CreateObject("Level");
    auto container = Platform::DiContainer::Create();
    container->SetContextObject(root, Platform::ContextKind::Scene);
    auto log = std::make_shared<CurveLog>();
    container->Bind<CurveLog>().FromInstance(log);
    // The supplied function only builds the player, with the container it is given; Create then
    // sets the curve and the mode on the result.
    container->BindFactory<AnimationCurvePlayer::Factory>([](Platform::DiContainer& c) {
        return Platform::Ref<AnimationCurvePlayer>(&c.InstantiateComponentOnNewObject<InjectedPlayer>());
    });
    // This child has its own context object and binds the factory without a function, so it gets
    // the default way of making a player.
    auto plain = Platform::DiContainer::Create(container);
    plain->SetContextObject(CreateObject("Other Level"), Platform::ContextKind::Scene);
    plain->BindFactory<AnimationCurvePlayer::Factory>();

    auto curve = std::make_shared<ScaledAnimationCurve>();
    const Platform::Ref<AnimationCurvePlayer> player =
        container->Resolve<AnimationCurvePlayer::Factory>()->Create(curve, AnimationCurvePlayer::Modes::Fixed);
    ASSERT_TRUE(player);
    EXPECT_EQ(log->made, 1);
    EXPECT_EQ(player->ScaledAnimationCurve, curve);
    EXPECT_EQ(player->Mode, AnimationCurvePlayer::Modes::Fixed);
    EXPECT_FALSE(player->IsPlaying());

    // Leaving out the mode gives Scaled, and the player sits on an object of its own.
    const Platform::Ref<AnimationCurvePlayer> byDefault =
        plain->Resolve<AnimationCurvePlayer::Factory>()->Create(curve);
    ASSERT_TRUE(byDefault);
    EXPECT_NE(&byDefault->Owner(), &player->Owner());
    EXPECT_EQ(byDefault->Mode, AnimationCurvePlayer::Modes::Scaled);
    Step(4, 0.25f);
    EXPECT_EQ(byDefault->Time(), 0.0f) << "made, not played";
}

} // namespace
