#pragma once

#include "_Game/Scripts/Players/PlayerThrowState.h"
#include "platform/core/Ref.h"

namespace Tossmark {

class ComputerPlayerController;

// A computer's throw: attempts on a random timer. The first attempt comes a uniform random
// computerThrowInterval after the state begins, each next one the same way after the last, whether
// or not it led to a throw (attempts during the throw animation are ignored by HandleInput). An
// attempt draws an angle from the player's ThrowAngle and a strength from computerMinMaxStrength
// (the engine's random generator, in that order) and hands (sin a, cos a) x strength to
// HandleInput, so it passes the same speed and angle checks as a swipe. Game time.
// Injected besides the base's: the ComputerPlayerController.
class ComputerPlayerThrowState : public PlayerThrowState {
public:
    // Game time of the next attempt.
    double AttemptTime() const { return attemptTime_; }

    void Inject(Platform::Injector& injector) override;
    void Begin() override;
    void Tick() override;

private:
    void ScheduleAttempt();
    void Attempt();

    Platform::Ref<ComputerPlayerController> computerPlayer_;
    double attemptTime_ = 0.0;
};

} // namespace Tossmark
