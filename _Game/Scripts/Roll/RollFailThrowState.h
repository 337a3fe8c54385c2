#pragma once

#include "_Game/Scripts/Roll/CollisionSubscription.h"
#include "library/state_machine/AbstractState.h"
#include "platform/core/Ref.h"

namespace Platform {
class Collision;
class Rigidbody;
} // namespace Platform
namespace Vornkit::Assembly::LevelManagement {
class AbstractLevel;
}

namespace Tossmark {

class RollController;

// A throw too weak to reach the table (or a flight that stalled): the roll becomes a physical body
// launched with its speed along its direction, under the level's runtime root, and falls. The
// first collision report of any kind finishes the state and the roll, wherever it lies.
class RollFailThrowState : public Vornkit::Assembly::StateMachine::AbstractState {
public:
    void Inject(Platform::Injector& injector) override;
    void Begin() override;
    void Stop() override;

protected:
    // The base finish, then the roll is finished.
    void Finish() override;

private:
    void OnCollision(const Platform::Collision& collision, bool enter);

    Platform::Ref<RollController> rollController_;
    Platform::Ref<Platform::Rigidbody> rigidbody_;
    Platform::Ref<Vornkit::Assembly::Miscellaneous::Relays::ColliderRelay> colliderRelay_;
    Platform::Ref<Vornkit::Assembly::LevelManagement::AbstractLevel> levelController_;
    CollisionSubscription collisions_;
};

} // namespace Tossmark
