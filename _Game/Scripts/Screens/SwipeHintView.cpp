/*
 * Decides anew each frame whether the swipe hint is due, and moves and fades the finger while it
 * is. HumanToHint narrows the case to a human player in an active first level; OnFrame then reads
 * that player's state machine, where a throw retires the hint for good and waiting to throw shows
 * it. done_ mirrors the stored flag and ends the search early on later frames.
 */
#include "_Game/Scripts/Screens/SwipeHintView.h"

#include <algorithm>
#include <cmath>

#include "_Game/Scripts/Level/LevelController.h"
#include "_Game/Scripts/Players/HumanPlayerController.h"
#include "_Game/Scripts/Players/PlayerThrowState.h"
#include "_Game/Scripts/Players/PlayerWaitForResultState.h"
#include "library/level_management/AbstractLevelManagementController.h"
#include "library/state_machine/StateMachineController.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace Tossmark {

void SwipeHintView::ReadFields(Platform::FieldReader& fields) {
    fields("finger", finger_)("travel", travel_)("period", period_);
    // Animate divides by the period, so zero and negative values are refused; the negated
    // comparison refuses NaN as well.
    if (!(period_ > 0.0f)) fields.Fail(fields.Path() + ".period", "a swipe takes more than 0 seconds");
}

void SwipeHintView::OnFirstFrame() {
    done_ = Platform::KeyValueStore::Of(GetEngine()).GetInt(kDoneKey, 0) != 0;
    // The resting position is taken once, so Animate can set an absolute offset from it each frame
    // without drift.
    if (Platform::RectTransform* finger = finger_.Get()) fingerStart_ = finger->AnchoredPosition();
    Show(false);
}

void SwipeHintView::OnFrame() {
    HumanPlayerController* human = HumanToHint();
    if (human == nullptr) {
        Show(false);
        return;
    }
    const auto& state = human->StateMachine();
    const auto* throwing = dynamic_cast<const PlayerThrowState*>(state.CurrentState().get());
    // Either sign counts as the first throw: one under way in the throw state, or the player
    // already waiting for its result.
    if ((throwing != nullptr && throwing->IsThrowing()) || state.IsState<PlayerWaitForResultState>()) {
        done_ = true;
        Platform::KeyValueStore::Of(GetEngine()).SetInt(kDoneKey, 1);
        Show(false);
        return;
    }
    Show(throwing != nullptr);
    if (showing_) Animate();
}

HumanPlayerController* SwipeHintView::HumanToHint() {
    if (done_) return nullptr;
    auto& scenes = Platform::SceneManager::Of(GetEngine());
    // The found objects are kept, and the scene is searched again only while a reference is empty.
    if (!levels_) {
        auto* found = scenes.FindComponent<Vornkit::Assembly::LevelManagement::AbstractLevelManagementController>();
        levels_ = Platform::Ref<Vornkit::Assembly::LevelManagement::AbstractLevelManagementController>(found);
    }
    if (!levels_ || levels_->LevelProgression() != 1) return nullptr;
    if (!level_) level_ = Platform::Ref<LevelController>(scenes.FindComponent<LevelController>());
    if (!level_ || !level_->IsActivated()) return nullptr;
    for (const auto& player : level_->Players()) {
        if (auto* human = dynamic_cast<HumanPlayerController*>(player.Get())) return human;
    }
    return nullptr;
}

void SwipeHintView::Show(bool show) {
    showing_ = show;
    auto* group = Owner().GetComponent<Platform::CanvasGroup>();
    // Only hiding touches the alpha here; while the hint shows, Animate sets it every frame.
    if (!show && group != nullptr) group->SetAlpha(0.0f);
}

void SwipeHintView::Animate() {
    // Each swipe fades in at the bottom, rises quickly, slows and fades out at the top.
    const float along = static_cast<float>(std::fmod(GetEngine().GetTime().GameTime(), period_)) / period_;
    // An ease-out curve: halfway through the period the rise is 1 - 0.5 * 0.5 = 0.75, so a travel
    // of 300 has already moved the finger 225 units.
    const float rise = 1.0f - (1.0f - along) * (1.0f - along);
    if (Platform::RectTransform* finger = finger_.Get())
        finger->SetAnchoredPosition(fingerStart_ + Platform::Vector2(0.0f, travel_ * rise));
    if (auto* group = Owner().GetComponent<Platform::CanvasGroup>()) {
        // The alpha climbs over the first 15% of the swipe and falls over the last 30%: it is 0.5
        // at 0.075, full from 0.15 to 0.7, and 0.5 again at 0.85.
        const float fadeIn = std::min(along / 0.15f, 1.0f);
        const float fadeOut = std::min((1.0f - along) / 0.3f, 1.0f);
        group->SetAlpha(std::min(fadeIn, fadeOut));
    }
}

} // namespace Tossmark
