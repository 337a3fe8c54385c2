#include "_Game/Scripts/Views/EarnView.h"

#include <stdexcept>
#include <string>

#include "_Game/Scripts/Settings/Settings.h"
#include "platform/core/FieldReader.h"
#include "platform/core/SceneObject.h"
#include "platform/di/DiContainer.h"
#include "platform/render/Animator.h"
#include "platform/ui/Text.h"

namespace Tossmark {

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

void EarnView::Play() {
    if (!animator_) throw std::logic_error("EarnView '" + Owner().Name() + "': its Animator is gone");
    animator_->SetTrigger("play");
}

} // namespace Tossmark
