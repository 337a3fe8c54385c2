#include "_Game/Scripts/Views/EarnView.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "_Game/Scripts/Settings/Settings.h"
#include "_Game/Scripts/Views/CharacterView.h"
#include "_Game/Scripts/Views/ScreenFit.h"
#include "platform/core/FieldReader.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/di/DiContainer.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/ui/Text.h"

namespace Tossmark {
namespace {

// Pixels kept between two earn texts stacked on the screen.
constexpr float kStackGap = 2.0f;
// The text floats over its figure's chest: brought this far towards the camera, the figure (its
// body and arms) does not hide it.
constexpr float kInFrontOfFigure = 0.45f;

void AddBoxOf(const Platform::Camera& camera, const Platform::Text& text, std::vector<Platform::Rect>& boxes) {
    Platform::Rect box;
    if (ScreenFit::ScreenBoxOf(camera, text, box)) boxes.push_back(box);
}

bool Overlap(const Platform::Rect& a, const Platform::Rect& b) {
    return a.x < b.XMax() && b.x < a.XMax() && a.y < b.YMax() && b.y < a.YMax();
}

} // namespace

void EarnView::Inject(Platform::Injector& injector) { injector.Field(settings_); }

void EarnView::ReadFields(Platform::FieldReader& fields) { fields("text", text_)("animator", animator_); }

void EarnView::OnCreate() {
    // An animator named in the scene data wins; the owner's own is only looked up when that
    // reference is empty.
    if (!animator_) animator_ = Platform::Ref<Platform::Animator>(Owner().GetComponent<Platform::Animator>());
    if (!animator_) throw std::runtime_error("EarnView '" + Owner().Name() + "' has no Animator");
    if (!text_) throw std::runtime_error("EarnView '" + Owner().Name() + "' names no text");
}

Platform::Text& EarnView::GetText() const {
    if (!text_) throw std::logic_error("EarnView '" + Owner().Name() + "': its text is gone");
    return *text_;
}

void EarnView::Show(int value) {
    Platform::Text& text = GetText();
    text.SetColor(settings_->playerEarnMoneyColor);
    // 1500 shows as "+1500", without the digit grouping of MoneyText.
    text.SetText("+" + std::to_string(value));
    Play();
}

void EarnView::ShowNextStep() {
    Platform::Text& text = GetText();
    text.SetColor(settings_->playerEarnNextStepColor);
    text.SetText(NextStepText);
    Play();
}

void EarnView::OnLateFrame() {
    if (!text_) return;
    // The animator places the text on each frame it plays; this view's moves since are undone
    // first, so that they never add up over frames the animator leaves it alone (a pause).
    Platform::Transform& transform = Owner().GetTransform();
    if (transform.LocalPosition() != placedAt_) animatedAt_ = transform.LocalPosition();
    transform.SetLocalPosition(animatedAt_);
    PlaceOnScreen();
    placedAt_ = transform.LocalPosition();
}

void EarnView::PlaceOnScreen() {
    const Platform::Camera* camera = Platform::Camera::Main(GetEngine());
    if (camera == nullptr) return;
    Platform::Rect box;
    if (!ScreenFit::ScreenBoxOf(*camera, *text_, box)) return;
    BringInFrontOfFigure(*camera);
    if (!ScreenFit::KeepInside(*camera, *text_, Owner().GetTransform(), box)) return;
    StayClearOfOtherLabels(*camera, box);
}

void EarnView::BringInFrontOfFigure(const Platform::Camera& camera) {
    // Along the line of sight: nearer, the text shows where it was, a little larger.
    Platform::Transform& transform = Owner().GetTransform();
    const Platform::Vector3 toEye = camera.GetTransform().Position() - transform.Position();
    if (glm::length(toEye) <= kInFrontOfFigure) return;
    transform.SetPosition(transform.Position() + glm::normalize(toEye) * kInFrontOfFigure);
}

void EarnView::StayClearOfOtherLabels(const Platform::Camera& camera, Platform::Rect box) {
    // Every money label, and the earn texts already placed this frame.
    obstacles_.clear();
    for (const Platform::Ref<CharacterView>& figure : figures_) {
        if (!figure || !figure->Owner().ActiveInHierarchy()) continue;
        if (const Platform::Text* money = figure->MoneyLabelIfAny()) AddBoxOf(camera, *money, obstacles_);
    }
    for (const Platform::Ref<EarnView>& view : earlierViews_) {
        if (view && view->Owner().ActiveInHierarchy() && view->text_) AddBoxOf(camera, *view->text_, obstacles_);
    }
    MoveBelow(camera, obstacles_, box);
}

void EarnView::FindOtherLabels() {
    // Late frames run in creation order, the scene's file order: the earn texts before this one in
    // the hierarchy are already where they show this frame. Looked up as a text starts to play, not
    // every frame: the players of a level stay while their texts show.
    figures_.clear();
    earlierViews_.clear();
    std::vector<CharacterView*> figures;
    std::vector<EarnView*> views;
    for (const auto& root : Owner().GetScene().Roots()) {
        figures.clear();
        root->GetComponentsInChildren(figures);
        for (CharacterView* figure : figures) figures_.emplace_back(figure);
    }
    bool reachedThis = false;
    for (const auto& root : Owner().GetScene().Roots()) {
        if (reachedThis) break;
        views.clear();
        root->GetComponentsInChildren(views);
        for (EarnView* view : views) {
            if (view == this) {
                reachedThis = true;
                break;
            }
            earlierViews_.emplace_back(view);
        }
    }
}

void EarnView::MoveBelow(const Platform::Camera& camera, const std::vector<Platform::Rect>& obstacles,
                         Platform::Rect box) {
    float drop = 0.0f;
    // Each step clears at least one obstacle for good: it only ever moves down.
    for (std::size_t step = 0; step < obstacles.size(); ++step) {
        const auto covered = std::find_if(obstacles.begin(), obstacles.end(),
                                          [&](const Platform::Rect& other) { return Overlap(box, other); });
        if (covered == obstacles.end()) break;
        const float below = covered->y - kStackGap - box.YMax();
        box.y += below;
        drop += below;
    }
    ScreenFit::MoveOnScreen(camera, Owner().GetTransform(), Platform::Vector2(0.0f, drop));
}

void EarnView::Play() {
    if (!animator_) throw std::logic_error("EarnView '" + Owner().Name() + "': its Animator is gone");
    FindOtherLabels();
    animator_->SetTrigger("play");
}

} // namespace Tossmark
