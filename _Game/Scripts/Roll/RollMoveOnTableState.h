#pragma once

#include <memory>

#include "_Game/Scripts/Roll/CollisionSubscription.h"
#include "library/state_machine/AbstractState.h"
#include "platform/core/Ref.h"

namespace Platform {
class Collision;
class Rigidbody;
} // namespace Platform

namespace Tossmark {

class RollController;
class Settings;
class TableView;

// The physical slide on the table. The body is released with the roll's speed along its direction
// taken in the table's frame, and the trail is made. While the roll is rolling, its drag follows
// its speed: below rollSpeedForDone rolling ends (drag rollDrag), below rollSpeedForHighDrag the
// drag is rollHighDrag, else rollDrag (strict comparisons). A contact with an object on the layer
// "Ground" ends rolling too. rollDisappearDelay of game time after rolling ended the state finishes
// and the roll is finished.
class RollMoveOnTableState : public Vornkit::Assembly::StateMachine::AbstractState {
public:
    bool IsRolling() const { return isRolling_; }

    void Inject(Platform::Injector& injector) override;
    void Begin() override;
    void Tick() override;
    void Stop() override;

protected:
    // The base finish, then the roll is finished.
    void Finish() override;

private:
    void OnCollision(const Platform::Collision& collision, bool enter);
    void EndRolling();

    std::shared_ptr<Settings> settings_;
    Platform::Ref<Platform::Rigidbody> rigidbody_;
    Platform::Ref<TableView> tableView_;
    Platform::Ref<RollController> rollController_;
    Platform::Ref<Vornkit::Assembly::Miscellaneous::Relays::ColliderRelay> colliderRelay_;
    bool isRolling_ = true;
    CollisionSubscription collisions_;
    double disappearTime_ = 0.0;
};

} // namespace Tossmark
