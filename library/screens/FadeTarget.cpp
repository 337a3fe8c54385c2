/*
 * Reads and writes one alpha value on whichever component the object offers, the image before the
 * canvas group. Both are looked up once in Of, but each access checks the references again, so the
 * canvas group takes over if the image is gone. With neither left, reading and writing both throw.
 */
#include "library/screens/FadeTarget.h"

#include <stdexcept>
#include <string>

namespace Vornkit::Assembly::Screens::Animators::Implementations {

namespace {
[[noreturn]] void NothingToFade(const Platform::Ref<Platform::SceneObject>& target) {
    // The object itself may be gone by now, so its name is read only through a live reference.
    const std::string name = target ? target->Name() : std::string("(destroyed object)");
    throw std::runtime_error("'" + name + "' has neither an image nor a canvas group to fade");
}
} // namespace

FadeTarget FadeTarget::Of(Platform::SceneObject& object) {
    return FadeTarget{&object, object.GetComponent<Platform::Image>(), object.GetComponent<Platform::CanvasGroup>()};
}

float FadeTarget::Alpha() const {
    if (const Platform::Image* shown = image.Get()) return shown->GetColor().a;
    if (const Platform::CanvasGroup* group = canvasGroup.Get()) return group->Alpha();
    NothingToFade(target);
}

void FadeTarget::SetAlpha(float alpha) const {
    if (Platform::Image* shown = image.Get()) {
        shown->SetColor(shown->GetColor().WithAlpha(alpha));
    } else if (Platform::CanvasGroup* group = canvasGroup.Get()) {
        group->SetAlpha(alpha);
    } else {
        NothingToFade(target);
    }
}

} // namespace Vornkit::Assembly::Screens::Animators::Implementations
