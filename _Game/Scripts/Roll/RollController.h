#pragma once

#include <memory>

#include "_Game/Scripts/Roll/CollisionSubscription.h"
#include "library/feedback/IFeedbackObject.h"
#include "library/state_machine/Trigger.h"
#include "platform/audio/SoundEffect.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/di/Injectable.h"
#include "platform/math/Vector.h"

namespace Platform {
class Collision;
class MeshRenderer;
class SceneLoader;
class Transform;
} // namespace Platform
namespace Vornkit::Assembly::Feedback {
class FeedbackController;
}
namespace Vornkit::Assembly::LevelManagement {
class AbstractLevel;
}
namespace Vornkit::Assembly::Miscellaneous::Relays {
class ColliderRelay;
}
namespace Vornkit::Assembly::StateMachine {
class StateMachineController;
}

namespace Tossmark {

class AbstractPlayerController;
class RollTrailView;
class Settings;

// The roll of money that a player throws: made for every throw (Factory), held in the thrower's
// hand, thrown, flown to the table's start line, slid on the table, read for its value and faded
// away. Its own state machine drives it through RollIdleState, then RollMoveToTableState and
// RollMoveOnTableState for a good throw or RollFailThrowState for a weak one (a flight that stalls
// before the start line drops as a failed throw as well).
//
// The component sits on the root of the roll's template, whose context runs RollInstaller.
// Injected from that context: the state machine, the scene loader (to make the trail), Settings,
// the level (AbstractLevel, for its runtime root), the collider relay, the feedback controller and
// the mesh renderer. It is a feedback source: a roll of a thrower that is one (the human player)
// gives a light haptic pulse for every contact report with anything but the table.
class RollController : public Platform::Component,
                       public Platform::Injectable,
                       public Vornkit::Assembly::Feedback::IFeedbackObject {
public:
    class Factory;

    // Current launch or flight speed.
    float Speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }
    // Unit direction of the throw in the horizontal plane, (x, 0, z); zero for a zero throw.
    const Platform::Vector3& Direction() const { return direction_; }
    // True once the roll has come to rest (or a failed throw has hit something).
    bool IsFinished() const { return isFinished_; }
    void SetIsFinished(bool isFinished) { isFinished_ = isFinished; }
    // The trail made when the roll reached the table (a null handle before, and once it is gone).
    const Platform::Ref<RollTrailView>& GetRollTrailView() const { return rollTrailView_; }
    // The player who threw it (named apart from Component::Owner, the roll's scene object).
    const Platform::Ref<AbstractPlayerController>& OwnerPlayer() const { return ownerPlayer_; }
    void SetOwnerPlayer(Platform::Ref<AbstractPlayerController> player) { ownerPlayer_ = std::move(player); }
    // True while the roll touches an object on the layer "Table".
    bool IsOnTable() const { return isOnTable_; }

    // Speed = the vector's length, Direction = (x, 0, y) of the normalized vector; then the throw
    // (or, when `fail`, the failed throw) is triggered, taken at the next transition evaluation.
    void Throw(const Platform::Vector2& throwVector, bool fail);
    // Makes the trail from Settings.rollTrailPrefab under the level's runtime root. Throws what
    // instantiating throws (a missing or bad template), std::runtime_error when the template's
    // root has no RollTrailView.
    void CreateTrail();
    // Stops casting shadows and fades the material's alpha to 0 over rollTrailDisappearDuration,
    // then destroys the roll; without a renderer or a material the roll is destroyed at once.
    void FadeAndDestruct();
    // Destroys the roll's scene object (at the end of the frame).
    void Destruct();
    // Plays a sound of the roll: full volume for the human's roll, quieter for a computer's.
    void PlaySound(Platform::SoundEffect effect, float pitch = 1.0f) const;

    // The parent for objects made while the level runs (the level's "Runtime Generated").
    Platform::Transform& RuntimeRoot() const;
    const Settings& GetSettings() const { return *settings_; }

    void Inject(Platform::Injector& injector) override;
    // Registers the roll's state graph and subscribes to the relay's collisions.
    void OnFirstFrame() override;
    void OnDestroy() override;

private:
    void RegisterTransitions();
    void OnCollision(const Platform::Collision& collision, bool enter);
    // Whether the thrower is a feedback source. Only the human player is one, so this tells the
    // human's rolls from the computers' without knowing the player classes.
    bool IsThrownByFeedbackSource() const;

    float speed_ = 0.0f;
    Platform::Vector3 direction_{0.0f};
    bool isFinished_ = false;
    bool isOnTable_ = false;
    Platform::Ref<RollTrailView> rollTrailView_;
    Platform::Ref<AbstractPlayerController> ownerPlayer_;
    Vornkit::Assembly::StateMachine::Trigger throwTrigger_;
    Vornkit::Assembly::StateMachine::Trigger throwFailTrigger_;
    CollisionSubscription collisions_;

    Platform::Ref<Vornkit::Assembly::StateMachine::StateMachineController> stateMachineController_;
    std::shared_ptr<Platform::SceneLoader> sceneLoader_;
    std::shared_ptr<Settings> settings_;
    Platform::Ref<Vornkit::Assembly::LevelManagement::AbstractLevel> levelController_;
    Platform::Ref<Vornkit::Assembly::Miscellaneous::Relays::ColliderRelay> colliderRelay_;
    Platform::Ref<Vornkit::Assembly::Feedback::FeedbackController> feedbackController_;
    Platform::Ref<Platform::MeshRenderer> meshRenderer_;
};

} // namespace Tossmark
