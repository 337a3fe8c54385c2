#include "_Game/Scripts/Views/EarnView.h"

#include <stdexcept>
#include <string>

#include "_Game/Scripts/Settings/Settings.h"
#include "platform/core/FieldReader.h"
#include "platform/core/SceneObject.h"
#include "platform/di/DiContainer.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSpace.h"

namespace Tossmark {
namespace {

// How far [low, high] must move to lie inside [min, max]; centred on it when it is wider.
float ShiftInto(float low, float high, float min, float max) {
    if (high - low > max - min) return (min + max - low - high) * 0.5f;
    if (low < min) return min - low;
    if (high > max) return max - high;
    return 0.0f;
}

} // namespace

void EarnView::Inject(Platform::Injector& injector) { injector.Field(settings_); }

void EarnView::ReadFields(Platform::FieldReader& fields) { fields("text", text_)("animator", animator_); }

void EarnView::OnCreate() {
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
    if (text_) KeepInsideScreen();
}

void EarnView::KeepInsideScreen() {
    const Platform::Text& text = *text_;
    const Platform::Camera* camera = Platform::Camera::Main(GetEngine());
    if (camera == nullptr || text.GetText().empty()) return;
    Platform::Rect onScreen;
    const Platform::RectTransform& rect = text.GetRectTransform();
    if (!Platform::UiSpace::WorldRectToScreenRect(*camera, rect, text.TextRect(), onScreen)) return;
    if (onScreen.width <= 0.0f || onScreen.height <= 0.0f) return; // hidden (scaled to nothing)
    const Platform::Rect picture = camera->PixelRect();
    const Platform::Vector2 shift(
        ShiftInto(onScreen.x, onScreen.XMax(), picture.x + kScreenMargin, picture.XMax() - kScreenMargin),
        ShiftInto(onScreen.y, onScreen.YMax(), picture.y + kScreenMargin, picture.YMax() - kScreenMargin));
    if (shift == Platform::Vector2(0.0f)) return;
    // Moved across the picture at its own depth: its screen box moves by the shift.
    Platform::Transform& transform = Owner().GetTransform();
    const Platform::Vector3 point = camera->WorldToScreenPoint(transform.Position());
    transform.SetPosition(camera->ScreenToWorldPoint(point + Platform::Vector3(shift, 0.0f)));
}

void EarnView::Play() {
    if (!animator_) throw std::logic_error("EarnView '" + Owner().Name() + "': its Animator is gone");
    animator_->SetTrigger("play");
}

} // namespace Tossmark
