#pragma once

#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/di/Injectable.h"
#include "platform/events/Event.h"
#include "platform/math/Vector.h"
#include "platform/promise/Promise.h"
#include "platform/render/IAnimationEventReceiver.h"
#include "platform/tween/Tween.h"

namespace Platform {
class FieldReader;
class Animator;
class Text;
} // namespace Platform
namespace Vornkit::Assembly::Miscellaneous::View {
class ParticleSystemView;
}

namespace Tossmark {

class Settings;

// A player's animated figure with its money label. It plays the throw, walk-backwards, win and
// lose animations through the animator's parameters ("throw", "walkBackwards", "win", "lose"),
// reports the release moment of the throw clip (its "OnThrowEvent" animation event) as Throw,
// turns the figure to the camera at the end and shows the player's money, kept whole inside the
// screen for a player standing near its edge. It only presents.
//
// The component sits on the figure's object beside its Animator (the animator delivers clip events
// to the receivers on its own object). Scene data: references "animator" (left out: the Animator on
// this object), "playerMoney" (the money Text) and "shineParticles" (the sparkle's
// ParticleSystemView). Injected: Settings. A missing animator or money label throws
// std::runtime_error naming the object when the view is created; the sparkle is optional.
class CharacterView final : public Platform::Component,
                            public Platform::Injectable,
                            public Platform::IAnimationEventReceiver {
public:
    static constexpr const char* ThrowEventName = "OnThrowEvent";

    // Raised at the release moment of the throw animation.
    Platform::Event<>& Throw() { return throw_; }

    // The throw clip's release: raises Throw when somebody listens (an event after the throw state
    // has ended does nothing).
    void OnThrowEvent();
    // Routes the animator's events by name; names other than ThrowEventName are ignored.
    void OnAnimationEvent(const std::string& function) override;

    void PlayThrowAnimation();
    void PlayWinAnimation();
    void PlayLoseAnimation();
    void SetWalkBackwards(bool walk);
    void PlayShineAnimation();

    // Turns the figure, over finishRotateCharacterToCameraDuration by the shortest way, to look
    // along world back (0, 0, -1). The labels on it (the money and earn texts) keep the world
    // rotation they had, so they still read the right way round. Resolves when the turn completes;
    // never when the figure is destroyed first.
    Platform::Promise<void> RotateToCamera();

    // Shows `money` as MoneyText. Unless `instantly`, the label pops in: a pop-in still running is
    // completed first (so the label is back at its full size), then its scale goes to 0 and grows
    // back to that size over playerUpdateMoneyDuration with OutBack.
    void SetMoney(int money, bool instantly);

    Platform::Animator& GetAnimator() const;
    Platform::Text& PlayerMoney() const;
    // The money label, or null once it is gone.
    const Platform::Text* MoneyLabelIfAny() const { return playerMoney_.Get(); }

    void Inject(Platform::Injector& injector) override;
    void ReadFields(Platform::FieldReader& fields);
    void OnCreate() override;
    // After the animator and the camera: the money label, from where it rides on the figure, is
    // moved just far enough to show whole inside the main camera's picture.
    void OnLateFrame() override;

private:
    void KeepMoneyOnScreen();
    Platform::TweenCallback KeepLabelsFacingAsTheyAre() const;

    Platform::Event<> throw_;
    std::shared_ptr<Settings> settings_;
    Platform::Ref<Platform::Animator> animator_;
    Platform::Ref<Platform::Text> playerMoney_;
    Platform::Ref<Vornkit::Assembly::Miscellaneous::View::ParticleSystemView> shineParticles_;
    Platform::Tween moneyPopIn_;
    Platform::Vector3 moneyRestPosition_{0.0f};
};

} // namespace Tossmark
