/*
 * Flies the roll to the start line by writing its transform directly, without physics. Begin fixes
 * the release point and direction; Tick then steps the position, decays the speed stored in
 * RollController and tests for arrival or a stall.
 */
#include "_Game/Scripts/Roll/RollMoveToTableState.h"

#include <algorithm>

#include "_Game/Scripts/Roll/RollController.h"
#include "_Game/Scripts/Settings/Settings.h"
#include "_Game/Scripts/Table/TableView.h"
#include "library/level_management/AbstractLevel.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/di/DiContainer.h"
#include "platform/math/Mathf.h"

namespace Tossmark {

void RollMoveToTableState::Inject(Platform::Injector& injector) {
    injector.Field(settings_).Field(rollController_).Field(levelController_).Field(tableView_);
}

void RollMoveToTableState::Begin() {
    Platform::Transform& roll = rollController_->GetTransform();
    startPos_ = roll.Position();
    direction_ = rollController_->Direction();
    // With a zero direction the target would be the roll's own position, which gives no heading.
    if (direction_ != Platform::Vector3(0.0f)) roll.LookAt(startPos_ + direction_);
    roll.SetParent(&levelController_->RuntimeGeneratedRootTransform(), true);
}

void RollMoveToTableState::Tick() {
    if (IsFinished() || !rollController_) return;
    RollController& roll = *rollController_;
    Platform::Transform& transform = roll.GetTransform();
    const float dt = roll.GetEngine().GetTime().DeltaTime();
    const Platform::Vector3 line = tableView_->TableStartPosition().Position();

    Platform::Vector3 position = transform.Position() + direction_ * roll.Speed() * dt;
    // Released at z 0 and height 2 towards a line at z 4 and height 1, a roll at z 1 has a descent
    // of 0.25 and a height of 1.75.
    const float descent = Platform::Mathf::InverseLerp(startPos_.z, line.z, position.z);
    position.y = Platform::Mathf::Lerp(startPos_.y, line.y, descent);
    transform.SetPosition(position);
    // A long frame or a strong drag must not turn the flight around.
    roll.SetSpeed(roll.Speed() * std::max(0.0f, 1.0f - dt * settings_->rollDrag));

    // Arrival is tested before the stall, so a roll that reaches the line with almost no speed
    // left still counts as arrived.
    if (position.z >= line.z) {
        Finish();
    } else if (roll.Speed() * direction_.z <= std::max(settings_->rollSpeedForDone, StalledSpeed)) {
        // Only speed along z counts: at speed 1 with a direction z of 0.005, the roll stalls
        // although it still moves sideways.
        isStalled_ = true;
        Finish();
    }
}

} // namespace Tossmark
