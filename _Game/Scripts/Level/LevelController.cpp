/*
 * Runs one level from its first frame to its closing sequence. Players are collected once, the
 * camera is pointed at the human, and gravity follows the table on each frame. A player's finish
 * signal, or a finish from outside, leads through the level base to the point where the result is
 * fixed; the win or lose sequence then reads the stored finishing player to tell the winner from
 * the others. Objects that can disappear are held as references and checked before use.
 */
#include "_Game/Scripts/Level/LevelController.h"

#include <stdexcept>

#include "_Game/Scripts/Camera/CameraController.h"
#include "_Game/Scripts/Players/AbstractPlayerController.h"
#include "_Game/Scripts/Players/HumanPlayerController.h"
#include "_Game/Scripts/Players/PlayerFinishSignal.h"
#include "_Game/Scripts/Settings/Settings.h"
#include "_Game/Scripts/Table/TableView.h"
#include "library/camera/CameraShakes.h"
#include "library/extensions/Collections.h"
#include "library/extensions/Tweens.h"
#include "library/feedback/FeedbackController.h"
#include "library/promise_tools/MissingObjectError.h"
#include "library/promise_tools/PromiseTools.h"
#include "library/views/ParticleSystemView.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/di/DiContainer.h"
#include "platform/di/SignalBus.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/tween/TransformTweens.h"

namespace Tossmark {

using Vornkit::Assembly::Miscellaneous::ExtensionMethods::Collections;
using Vornkit::Assembly::Miscellaneous::ExtensionMethods::Tweens;
using Vornkit::Assembly::Tools::MissingObjectError;
using Vornkit::Assembly::Tools::PromiseTools;

void LevelController::Inject(Platform::Injector& injector) {
    AbstractLevel::Inject(injector);
    injector.Field(cameraController_).Field(settings_).Field(tableView_).Field(feedbackController_);
}

void LevelController::ReadFields(Platform::FieldReader& fields) { fields("confettiParticles", confettiParticles_); }

void LevelController::CollectPlayers() {
    // Activation and the first frame can come in either order and both call this, so the flag
    // makes the first call do the work. Players added to the hierarchy later are not picked up.
    if (playersCollected_) return;
    playersCollected_ = true;
    players_.clear();
    Collections::AddComponentsInChildren(players_, RootTransform());
}

AbstractPlayerController* LevelController::FirstHuman() const {
    for (const Platform::Ref<AbstractPlayerController>& player : players_) {
        // A player that is gone yields a null pointer, for which the cast also gives null, so it
        // is passed over.
        if (dynamic_cast<HumanPlayerController*>(player.Get()) != nullptr) return player.Get();
    }
    return nullptr;
}

void LevelController::OnFirstFrame() {
    CollectPlayers();
    AbstractPlayerController* human = FirstHuman();
    if (human == nullptr) {
        throw std::runtime_error("Level scene \"" + GetScene().Name() +
                                 "\" has no active HumanPlayerController: the camera has nobody to follow");
    }
    PointCameraAt(*human);
    Signals().Subscribe(this, &LevelController::OnPlayerFinish);
    // Set only after the subscription is made: if the check for a human throws, OnDestroy has
    // nothing to unsubscribe.
    subscribed_ = true;
}

void LevelController::PointCameraAt(AbstractPlayerController& human) {
    if (!cameraController_) throw std::logic_error("Level \"" + LevelName() + "\": its camera is gone");
    CameraController& camera = *cameraController_;
    camera.SetTarget(&human.GetTransform());
    // The model and the target both have to be in place before the snap, which moves the camera to
    // where they put it.
    camera.SetCameraModel(settings_->cameraModel);
    camera.SetToTarget();
}

void LevelController::OnFrame() { UpdateGravity(); }

void LevelController::UpdateGravity() {
    if (!tableView_) return;
    // For a level table, up is (0, 1, 0), so with a physicsGravity of 10 the result is (0, -10,
    // 0). Tilting the table tilts the gravity by the same angle, while its strength stays the
    // same. Once the table is gone, this method stops writing and leaves the gravity as it was.
    const Platform::Vector3 down = -tableView_->GetTransform().Up();
    Platform::PhysicsWorld::Of(GetEngine()).SetGravity(down * settings_->physicsGravity);
}

void LevelController::OnDestroy() {
    if (subscribed_) Signals().Unsubscribe(this, &LevelController::OnPlayerFinish);
    subscribed_ = false;
}

void LevelController::SetActivated(bool isActivated) {
    AbstractLevel::SetActivated(isActivated);
    CollectPlayers();
    for (const Platform::Ref<AbstractPlayerController>& player : players_) {
        if (player) player->SetHasControl(isActivated);
    }
}

void LevelController::OnPlayerFinish(const PlayerFinishSignal& signal) {
    if (finishDecided_ || !signal.Player()) return;
    // Stored before the level is finished, so that OnFinishLevel finds a finisher and does not put
    // the first human in its place.
    finishingPlayer_ = signal.Player();
    FinishLevel(dynamic_cast<HumanPlayerController*>(finishingPlayer_.Get()) != nullptr);
}

void LevelController::FinishLevel(bool success) {
    // The flag is only read here; OnFinishLevel is what sets it.
    if (finishDecided_) {
        GetEngine().GetLog().Warning("Level \"" + LevelName() + "\" is already finished; the finish is ignored", this);
        return;
    }
    AbstractLevel::FinishLevel(success);
}

Platform::Promise<void> LevelController::OnFinishLevel(bool success) {
    // A loss from outside leaves the finisher null on purpose: no player can then be named as the
    // winner.
    if (!finishDecided_ && !finishingPlayer_ && success) {
        finishingPlayer_ = Platform::Ref<AbstractPlayerController>(FirstHuman());
    }
    finishDecided_ = true;
    return AbstractLevel::OnFinishLevel(success);
}

void LevelController::SetPlayersFinished() {
    for (const Platform::Ref<AbstractPlayerController>& player : players_) {
        // With no finisher the right side is null, which no live player equals, so they are all
        // marked as having lost.
        if (player) player->SetFinished(player.Get() == finishingPlayer_.Get());
    }
}

Platform::Promise<void> LevelController::PlayWinAnimation() {
    SetPlayersFinished();
    if (feedbackController_) {
        feedbackController_->Feedback(this, Platform::HapticType::HeavyImpact,
                                      Vornkit::Assembly::Camera::Model::CameraShakes::Light, true, -1);
    }
    if (confettiParticles_) confettiParticles_->Play();
    return PromiseTools::Duration(GetEngine(), WinSequenceSeconds);
}

Platform::Promise<void> LevelController::PlayLoseAnimation() {
    if (!cameraController_) {
        return Platform::Promise<void>::Rejected(
            MissingObjectError("LevelController lose sequence", "camera", LevelName()));
    }
    CameraController& camera = *cameraController_;
    // The follow has to end before the move starts, or the camera would be drawn back to its
    // target while the tween shifts it.
    camera.SetTarget(nullptr);
    Platform::Promise<void> moved = Platform::Promise<void>::Resolved();
    if (AbstractPlayerController* finisher = finishingPlayer_.Get()) {
        // With the finisher at z 12 and an offset z of -8, the camera moves to z 4; its x and y
        // are not touched.
        const float z = finisher->GetTransform().Position().z + settings_->cameraModel.offset.z;
        moved = Tweens::GetPromise(
            Platform::TransformTweens::MoveZ(camera.GetTransform(), z, settings_->finishCameraDuration));
    }
    // The level can be destroyed while the camera moves, so the continuation holds a checked
    // reference instead of a raw pointer, and a copy of the name for the error it throws in that
    // case.
    const Platform::Ref<LevelController> self(this);
    const std::string levelName = LevelName();
    return moved.Then([self, levelName] {
        LevelController* level = self.Get();
        if (level == nullptr) throw MissingObjectError("LevelController lose sequence", "level", levelName);
        level->SetPlayersFinished();
        return PromiseTools::Duration(level->GetEngine(), LoseSequenceSeconds);
    });
}

} // namespace Tossmark
