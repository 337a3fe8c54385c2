/*
 * Drives a figure's animator and keeps its money label readable while the figure moves and turns.
 * Injection has to come before RotateToCamera or an animated SetMoney, as both take their
 * durations from the settings. OnCreate checks the references and records where the label rests;
 * each late frame then places the label anew from that spot. Animation events come back in by name
 * and leave through the throw event.
 */
#include "_Game/Scripts/Views/CharacterView.h"

#include <stdexcept>
#include <utility>
#include <vector>

#include "_Game/Scripts/Settings/Settings.h"
#include "_Game/Scripts/Views/MoneyText.h"
#include "_Game/Scripts/Views/ScreenFit.h"
#include "library/extensions/Tweens.h"
#include "library/views/ParticleSystemView.h"
#include "platform/core/FieldReader.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/di/DiContainer.h"
#include "platform/math/Euler.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/Text.h"

namespace Tossmark {

namespace {

constexpr const char* ThrowTrigger = "throw";
constexpr const char* WalkBackwardsFlag = "walkBackwards";
constexpr const char* WinTrigger = "win";
constexpr const char* LoseTrigger = "lose";

} // namespace

void CharacterView::Inject(Platform::Injector& injector) { injector.Field(settings_); }

void CharacterView::ReadFields(Platform::FieldReader& fields) {
    fields("animator", animator_)("playerMoney", playerMoney_)("shineParticles", shineParticles_);
}

void CharacterView::OnCreate() {
    if (!animator_) animator_ = Platform::Ref<Platform::Animator>(Owner().GetComponent<Platform::Animator>());
    if (!animator_) throw std::runtime_error("CharacterView '" + Owner().Name() + "' has no Animator");
    if (!playerMoney_) throw std::runtime_error("CharacterView '" + Owner().Name() + "' names no playerMoney label");
    // Recorded before the first placement, which may shift the label; taken afterwards, the
    // shifted spot would become the rest position.
    moneyRestPosition_ = playerMoney_->GetTransform().LocalPosition();
    // A level is built at the end of a frame: placed now, the label is already where it shows.
    KeepMoneyOnScreen();
}

void CharacterView::OnLateFrame() { KeepMoneyOnScreen(); }

void CharacterView::KeepMoneyOnScreen() {
    const Platform::Camera* camera = Platform::Camera::Main(GetEngine());
    // Without a label or a main camera there is nothing to fit, and the label stays where it is.
    if (!playerMoney_ || camera == nullptr) return;
    Platform::Transform& label = playerMoney_->GetTransform();
    // Each placement starts from the rest position, so shifts do not add up. A label pushed 0.2
    // inwards last frame returns to its place once the push is no longer needed.
    label.SetLocalPosition(moneyRestPosition_);
    Platform::Rect box;
    ScreenFit::KeepInside(*camera, *playerMoney_, label, box);
}

// Creation guarantees an animator, but the object behind the handle can be destroyed later, so
// each use checks again.
Platform::Animator& CharacterView::GetAnimator() const {
    if (!animator_) throw std::logic_error("CharacterView '" + Owner().Name() + "': its Animator is gone");
    return *animator_;
}

Platform::Text& CharacterView::PlayerMoney() const {
    if (!playerMoney_) throw std::logic_error("CharacterView '" + Owner().Name() + "': its money label is gone");
    return *playerMoney_;
}

void CharacterView::OnThrowEvent() {
    if (throw_.HasSubscribers()) throw_.Raise();
}

void CharacterView::OnAnimationEvent(const std::string& function) {
    if (function == ThrowEventName) OnThrowEvent();
}

void CharacterView::PlayThrowAnimation() { GetAnimator().SetTrigger(ThrowTrigger); }

void CharacterView::PlayWinAnimation() { GetAnimator().SetTrigger(WinTrigger); }

void CharacterView::PlayLoseAnimation() { GetAnimator().SetTrigger(LoseTrigger); }

// Unlike the triggers, this flag holds its value, so the walk needs a second call with false to
// end.
void CharacterView::SetWalkBackwards(bool walk) { GetAnimator().SetBool(WalkBackwardsFlag, walk); }

void CharacterView::PlayShineAnimation() {
    if (shineParticles_) shineParticles_->Play();
}

Platform::Promise<void> CharacterView::RotateToCamera() {
    // Looking along world back is a half turn about the vertical axis.
    const Platform::Quaternion facingCamera = Platform::Euler::ToQuaternion({0.0f, 180.0f, 0.0f});
    Platform::Tween turn = Platform::TransformTweens::Rotate(GetTransform(), facingCamera,
                                                             settings_->finishRotateCharacterToCameraDuration);
    // The labels' rotations are recorded at this call, then put back after each update of the
    // turn.
    turn.OnUpdate(KeepLabelsFacingAsTheyAre());
    return Vornkit::Assembly::Miscellaneous::ExtensionMethods::Tweens::GetPromise(turn);
}

Platform::TweenCallback CharacterView::KeepLabelsFacingAsTheyAre() const {
    // The labels ride on the figure; turned with it they would be read from behind, mirrored.
    std::vector<Platform::Text*> texts;
    Owner().GetComponentsInChildren(texts, true);
    // Handles instead of plain pointers, because a label may be destroyed while the turn is still
    // running.
    std::vector<std::pair<Platform::Ref<Platform::Transform>, Platform::Quaternion>> labels;
    for (Platform::Text* text : texts) {
        labels.emplace_back(Platform::Ref<Platform::Transform>(text->GetTransform()), text->GetTransform().Rotation());
    }
    // The callback owns its list and does not capture the view. It writes world rotations, which
    // cancels whatever turn the labels inherit from the figure.
    return [labels = std::move(labels)] {
        for (const auto& [label, rotation] : labels) {
            if (Platform::Transform* transform = label.Get()) transform->SetRotation(rotation);
        }
    };
}

// The new text shows at once in both modes; only the label's scale is animated, so the amount
// itself does not count up.
void CharacterView::SetMoney(int money, bool instantly) {
    Platform::Text& label = PlayerMoney();
    label.SetText(MoneyText::Format(money));
    if (instantly) return;
    // This has to come before the scale is read. If a label of full size 1 were caught at 0.4 in
    // mid-growth, 0.4 would be taken as its full size and the label would stay small from then on.
    moneyPopIn_.Complete();
    Platform::Transform& transform = label.GetTransform();
    // Only x is read and used as the target, so the label is expected to have the same scale on
    // each axis.
    const float fullScale = transform.LocalScale().x;
    transform.SetLocalScale(Platform::Vector3(0.0f));
    // The tween is kept so that the next call can complete it.
    moneyPopIn_ = Platform::TransformTweens::Scale(transform, fullScale, settings_->playerUpdateMoneyDuration)
                      .SetEase(Platform::Ease::OutBack);
}

} // namespace Tossmark
