/*
 * Carries a roll from the thrower's hand to its removal. Throw stores speed and direction and sets
 * one of two triggers; the transitions registered on the first frame read these and the flight's
 * own flags to pick the next state. Collision reports run beside this, keeping isOnTable_ up to
 * date and choosing sounds and haptics. Injection has to come before the first frame, because
 * registration and the subscription use the injected state machine and relay unchecked.
 */
#include "_Game/Scripts/Roll/RollController.h"

#include <stdexcept>

#include <glm/geometric.hpp>

#include "_Game/Scripts/Roll/MaterialFade.h"
#include "_Game/Scripts/Roll/RollFailThrowState.h"
#include "_Game/Scripts/Roll/RollIdleState.h"
#include "_Game/Scripts/Roll/RollLayers.h"
#include "_Game/Scripts/Roll/RollMoveOnTableState.h"
#include "_Game/Scripts/Roll/RollMoveToTableState.h"
#include "_Game/Scripts/Roll/RollTrailView.h"
#include "_Game/Scripts/Settings/Settings.h"
#include "library/feedback/FeedbackController.h"
#include "library/level_management/AbstractLevel.h"
#include "library/relays/ColliderRelay.h"
#include "library/state_machine/EntryTransition.h"
#include "library/state_machine/StateMachineController.h"
#include "library/state_machine/Transition.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/di/DiContainer.h"
#include "platform/di/SceneLoader.h"
#include "platform/physics/Collision.h"
#include "platform/render/MeshRenderer.h"

namespace Tossmark {

namespace SM = Vornkit::Assembly::StateMachine;

void RollController::Inject(Platform::Injector& injector) {
    injector.Field(stateMachineController_).Field(sceneLoader_).Field(settings_).Field(levelController_);
    injector.Field(colliderRelay_).Field(feedbackController_).Field(meshRenderer_);
}

void RollController::OnFirstFrame() {
    RegisterTransitions();
    collisions_.Subscribe(*colliderRelay_,
                          [this](const Platform::Collision& collision, bool enter) { OnCollision(collision, enter); });
}

// The handler captures this, so it has to be dropped before the component goes away.
void RollController::OnDestroy() { collisions_.Reset(); }

void RollController::RegisterTransitions() {
    SM::StateMachineController& machine = *stateMachineController_;
    machine.AddTransition(std::make_shared<SM::EntryTransition<RollIdleState>>([] { return true; }, nullptr));
    // The second callback clears the trigger when the transition is taken, so one Throw call
    // causes one transition.
    machine.AddTransition(std::make_shared<SM::Transition<RollIdleState, RollFailThrowState>>(
        [this](RollIdleState&) { return throwFailTrigger_.Value(); },
        [this](RollFailThrowState&) { throwFailTrigger_.Consume(); }, nullptr));
    machine.AddTransition(std::make_shared<SM::Transition<RollIdleState, RollMoveToTableState>>(
        [this](RollIdleState&) { return throwTrigger_.Value(); },
        [this](RollMoveToTableState&) { throwTrigger_.Consume(); }, nullptr));
    // A stalled flight drops as a failed throw; this comes before the landing so it is never missed.
    machine.AddTransition(std::make_shared<SM::Transition<RollMoveToTableState, RollFailThrowState>>(
        [](RollMoveToTableState& flight) { return flight.IsFinished() && flight.IsStalled(); }, nullptr));
    // A stalled flight is finished too and would match here, so this rule relies on the stalled
    // rule being tried first.
    machine.AddTransition(std::make_shared<SM::Transition<RollMoveToTableState, RollMoveOnTableState>>(
        [](RollMoveToTableState& flight) { return flight.IsFinished(); }, nullptr));
}

void RollController::OnCollision(const Platform::Collision& collision, bool enter) {
    if (RollLayers::IsOn(collision.OtherObject(), RollLayers::Table)) {
        // Repeated enter reports while the roll is already on the table make no further landing
        // sound.
        if (enter && !isOnTable_) PlaySound(Platform::SoundEffect::RollLand);
        isOnTable_ = enter;
    } else {
        // A knock on a bottle or another roll: higher than the landing on the paper.
        if (enter) PlaySound(Platform::SoundEffect::RollLand, 1.5f);
        // This does not test enter, so the end of a contact pulses as well, while the knock sounds
        // only at its start.
        if (IsThrownByFeedbackSource() && feedbackController_)
            feedbackController_->Feedback(this, Platform::HapticType::LightImpact, -1);
    }
}

bool RollController::IsThrownByFeedbackSource() const {
    // With no player set there is no anchor, and the roll counts as a computer's: quieter sounds
    // and no haptics.
    const auto& anchor = ownerPlayer_.Anchor();
    return anchor != nullptr && Vornkit::Assembly::Feedback::FeedbackController::SourceOf(anchor->target) != nullptr;
}

void RollController::Throw(const Platform::Vector2& throwVector, bool fail) {
    speed_ = glm::length(throwVector);
    // For (3, 4) the speed is 5, the unit vector (0.6, 0.8) and the direction (0.6, 0, 0.8), so
    // upward input becomes travel along +z. A zero vector would divide 0 by 0, hence the zero
    // unit.
    const Platform::Vector2 unit = speed_ > 0.0f ? throwVector / speed_ : Platform::Vector2(0.0f);
    direction_ = Platform::Vector3(unit.x, 0.0f, unit.y);
    Platform::Audio::Of(GetEngine())
        .Play(IsThrownByFeedbackSource() ? Platform::SoundEffect::Throw : Platform::SoundEffect::ComputerThrow);
    if (fail) {
        throwFailTrigger_.Set();
    } else {
        throwTrigger_.Set();
    }
}

void RollController::PlaySound(Platform::SoundEffect effect, float pitch) const {
    constexpr float kComputerVolume = 0.4f;
    Platform::Audio::Of(GetEngine()).Play(effect, IsThrownByFeedbackSource() ? 1.0f : kComputerVolume, pitch);
}

Platform::Transform& RollController::RuntimeRoot() const {
    if (!levelController_) throw std::logic_error("RollController: its level is gone");
    return levelController_->RuntimeGeneratedRootTransform();
}

void RollController::CreateTrail() {
    // The trail hangs under the level's runtime root and not under the roll, so destroying the
    // roll does not take it along.
    Platform::SceneObject& trail = sceneLoader_->Instantiate(settings_->rollTrailPrefab, &RuntimeRoot().Owner());
    auto* view = trail.GetComponent<RollTrailView>();
    if (view == nullptr) {
        // The instance already exists in the scene, so it is removed before the exception;
        // otherwise it would stay under the runtime root.
        trail.GetEngine().Destroy(trail);
        throw std::runtime_error("Template '" + settings_->rollTrailPrefab + "' has no RollTrailView on its root");
    }
    rollTrailView_ = Platform::Ref<RollTrailView>(view);
}

void RollController::FadeAndDestruct() {
    Platform::MeshRenderer* renderer = meshRenderer_.Get();
    if (renderer != nullptr) renderer->SetCastsShadows(false);
    MaterialFade::FadeOutAndDestroy(renderer, Owner(), settings_->rollTrailDisappearDuration);
}

void RollController::Destruct() { GetEngine().Destroy(Owner()); }

} // namespace Tossmark
