/*
 * Drives a computer player's throws from a timer. Begin sets the first due time, Tick compares it
 * with game time, and a due attempt feeds a random vector into the base's HandleInput before the
 * next one is scheduled.
 */
#include "_Game/Scripts/Players/ComputerPlayerThrowState.h"

#include <cmath>

#include "_Game/Scripts/Players/ComputerPlayerController.h"
#include "_Game/Scripts/Settings/Settings.h"
#include "library/extensions/Vectors.h"
#include "platform/core/Engine.h"
#include "platform/di/DiContainer.h"

namespace Tossmark {

using Vornkit::Assembly::Miscellaneous::ExtensionMethods::Vectors;

void ComputerPlayerThrowState::Inject(Platform::Injector& injector) {
    PlayerThrowState::Inject(injector);
    injector.Field(computerPlayer_);
}

void ComputerPlayerThrowState::Begin() {
    PlayerThrowState::Begin();
    ScheduleAttempt();
}

void ComputerPlayerThrowState::Tick() {
    if (!computerPlayer_) return;
    if (computerPlayer_->GetEngine().GetTime().GameTime() < attemptTime_) return;
    Attempt();
    // The next wait counts from this frame, not from the missed due time, so a long frame causes
    // no burst of attempts.
    ScheduleAttempt();
}

void ComputerPlayerThrowState::ScheduleAttempt() {
    Platform::Engine& engine = computerPlayer_->GetEngine();
    attemptTime_ = engine.GetTime().GameTime() + Vectors::RandomBetween(GetSettings().computerThrowInterval, engine);
}

void ComputerPlayerThrowState::Attempt() {
    Platform::Engine& engine = computerPlayer_->GetEngine();
    const float degrees = Vectors::RandomBetween(computerPlayer_->ThrowAngle(), engine);
    const float strength = Vectors::RandomBetween(GetSettings().computerMinMaxStrength, engine);
    const float radians = degrees * 3.14159265358979323846f / 180.0f;
    // The angle is measured from +y, hence the sine in x: 30 degrees at strength 2 gives about (1,
    // 1.73).
    HandleInput(Platform::Vector2(std::sin(radians), std::cos(radians)) * strength);
}

} // namespace Tossmark
