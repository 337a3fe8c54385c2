/*
 * Turns an input vector into one roll throw in two stages. HandleInput stores the scaled vector
 * and starts the animation if the checks pass; OnThrow, called from the figure's Throw event,
 * reads the stored vector back and launches the roll that Begin made. Begin must therefore run
 * first, and isThrowing_ keeps later input from overwriting the vector between the two stages.
 */
#include "_Game/Scripts/Players/PlayerThrowState.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include <glm/geometric.hpp>

#include "_Game/Scripts/Players/AbstractPlayerController.h"
#include "_Game/Scripts/Settings/Settings.h"
#include "_Game/Scripts/Views/CharacterView.h"
#include "platform/core/Transform.h"
#include "platform/di/DiContainer.h"

namespace Tossmark {

namespace {

// Degrees between `v` and screen up, 0 to 180; 0 for a zero vector.
float DegreesFromUp(const Platform::Vector2& v) {
    const float length = glm::length(v);
    if (length <= 0.0f) return 0.0f;
    // Rounding can push the ratio just past 1, where acos gives NaN. For (1, 1) the ratio is about
    // 0.707, so the result is 45 degrees.
    const float cosine = std::clamp(v.y / length, -1.0f, 1.0f);
    return std::acos(cosine) * 180.0f / 3.14159265358979323846f;
}

} // namespace

float PlayerThrowState::MinimumSpeedFor(const Settings& settings, int step) {
    // With entries for steps 0 to 3, step 5 tries 5 and 4 and then returns the speed of 3; a
    // negative step skips the loop and throws.
    for (int s = step; s >= 0; --s) {
        if (const StepThrowModel* model = settings.FindStepThrowModel(s)) return model->minimumSpeed;
    }
    throw std::runtime_error("Settings: playerStepThrowModels has no entry for step " + std::to_string(step));
}

void PlayerThrowState::Inject(Platform::Injector& injector) {
    injector.Field(settings_).Field(rollFactory_).Field(playerController_).Field(characterView_);
}

AbstractPlayerController& PlayerThrowState::Player() const {
    if (!playerController_) throw std::logic_error("PlayerThrowState: its player is gone");
    return *playerController_;
}

void PlayerThrowState::Begin() {
    characterView_->Throw().Subscribe(this, &PlayerThrowState::OnThrow);
    listening_ = true;
    AbstractPlayerController& player = Player();
    Platform::Transform& holder = player.RollContainer();
    RollController& roll =
        rollFactory_->Create(holder.Position(), &holder, Platform::Ref<AbstractPlayerController>(&player));
    rollController_ = Platform::Ref<RollController>(&roll);
    player.SetCurrentRoll(rollController_);
}

void PlayerThrowState::HandleInput(const Platform::Vector2& delta) {
    if (isThrowing_) return;
    const Platform::Vector2 scaled = delta * settings_->playerThrowSpeed;
    lastThrowVector_ = Platform::Vector3(scaled.x, scaled.y, 0.0f);
    lastThrowSpeed_ = glm::length(scaled);
    // A zero vector passes the angle check below as 0 degrees, so only this speed check can stop
    // it.
    if (lastThrowSpeed_ < settings_->playerMinSpeedToThrow) return;
    if (DegreesFromUp(delta) > settings_->playerThrowMaxAngle) return;
    characterView_->PlayThrowAnimation();
    isThrowing_ = true;
}

void PlayerThrowState::OnThrow() {
    isThrowing_ = false;
    const float minimumSpeed = MinimumSpeedFor(*settings_, Player().CurrentStep());
    // The roll may be gone by the release; the state still finishes then.
    if (rollController_) {
        rollController_->Throw({lastThrowVector_.x, lastThrowVector_.y}, lastThrowSpeed_ < minimumSpeed);
    }
    Finish();
}

void PlayerThrowState::StopListening() {
    // Both Finish and Stop come here, so the flag makes the second call do nothing.
    if (!listening_) return;
    listening_ = false;
    if (characterView_) characterView_->Throw().Unsubscribe(this, &PlayerThrowState::OnThrow);
}

void PlayerThrowState::Finish() {
    StopListening();
    AbstractState::Finish();
}

void PlayerThrowState::Stop() {
    StopListening();
    AbstractState::Stop();
}

} // namespace Tossmark
