#pragma once

#include <memory>

#include "_Game/Scripts/Roll/RollControllerFactory.h"
#include "library/state_machine/AbstractState.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector.h"

namespace Tossmark {

class AbstractPlayerController;
class CharacterView;
class RollController;
class Settings;

// The player holds a new roll and decides how to throw it; what the human and the computers share.
//
// Begin: a roll is made at the player's roll holder, parented to it and owned by the player (it
// becomes the player's CurrentRoll), and the state listens to the figure's Throw (release) event.
// HandleInput(delta) turns an input vector into a throw: ignored while the throw animation runs;
// otherwise lastThrowVector = delta x playerThrowSpeed, and unless it is shorter than
// playerMinSpeedToThrow or delta lies more than playerThrowMaxAngle from screen up (0, 1), the
// throw animation starts. At the release the roll is thrown along lastThrowVector, as a failed
// throw when lastThrowSpeed is below the current step's minimumSpeed, and the state finishes.
// Finishing or stopping stops listening; a state stopped before the release leaves its roll
// unthrown in the hand.
class PlayerThrowState : public Vornkit::Assembly::StateMachine::AbstractState {
public:
    const Platform::Ref<RollController>& Roll() const { return rollController_; }
    bool IsThrowing() const { return isThrowing_; }
    // The last input times playerThrowSpeed as (x, y, 0), and its length (kept for rejected input too).
    const Platform::Vector3& LastThrowVector() const { return lastThrowVector_; }
    float LastThrowSpeed() const { return lastThrowSpeed_; }

    // The bar for a throw made at `step`: the first entry of playerStepThrowModels for it. A step
    // without one (a player who has already completed the level throws on until it is set
    // finished) takes the entry of the nearest step below it; std::runtime_error naming the step
    // when there is none at all.
    static float MinimumSpeedFor(const Settings& settings, int step);

    void Inject(Platform::Injector& injector) override;
    void Begin() override;
    void Stop() override;

protected:
    // The common entry of every kind of player for one input vector (see the class comment).
    void HandleInput(const Platform::Vector2& delta);
    void Finish() override;

    const Settings& GetSettings() const { return *settings_; }
    AbstractPlayerController& Player() const;

private:
    void OnThrow();
    void StopListening();

    std::shared_ptr<Settings> settings_;
    std::shared_ptr<RollController::Factory> rollFactory_;
    Platform::Ref<AbstractPlayerController> playerController_;
    Platform::Ref<CharacterView> characterView_;
    Platform::Ref<RollController> rollController_;
    bool isThrowing_ = false;
    bool listening_ = false;
    Platform::Vector3 lastThrowVector_{0.0f};
    float lastThrowSpeed_ = 0.0f;
};

} // namespace Tossmark
