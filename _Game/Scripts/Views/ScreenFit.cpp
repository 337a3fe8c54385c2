/*
 * Measures a scene text as a pixel box through a camera, finds the smallest shift that brings the
 * box inside the picture and carries that shift back into the world. KeepInside runs these steps
 * in order and leaves the mover alone when there is no box to measure.
 */
#include "_Game/Scripts/Views/ScreenFit.h"

#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSpace.h"

namespace Tossmark {
namespace {

// How far [low, high] must move to lie inside [min, max]; centred on it when it is wider.
float ShiftInto(float low, float high, float min, float max) {
    // Tested first, as a range this wide can't satisfy both edges: [0, 120] in [4, 96] moves by
    // (100 - 120) / 2 = -10 and sticks out by 14 at either end.
    if (high - low > max - min) return (min + max - low - high) * 0.5f;
    if (low < min) return min - low;
    if (high > max) return max - high;
    return 0.0f;
}

} // namespace

bool ScreenFit::ScreenBoxOf(const Platform::Camera& camera, const Platform::Text& text, Platform::Rect& box) {
    if (text.GetText().empty()) return false;
    if (!Platform::UiSpace::WorldRectToScreenRect(camera, text.GetRectTransform(), text.TextRect(), box)) return false;
    return box.width > 0.0f && box.height > 0.0f;
}

void ScreenFit::MoveOnScreen(const Platform::Camera& camera, Platform::Transform& mover, Platform::Vector2 shift) {
    if (shift == Platform::Vector2(0.0f)) return;
    // The point's depth passes through unchanged because the shift adds 0 to it.
    const Platform::Vector3 point = camera.WorldToScreenPoint(mover.Position());
    mover.SetPosition(camera.ScreenToWorldPoint(point + Platform::Vector3(shift, 0.0f)));
}

Platform::Vector2 ScreenFit::ShiftInsidePicture(const Platform::Camera& camera, const Platform::Rect& box) {
    const Platform::Rect picture = camera.PixelRect();
    return {ShiftInto(box.x, box.XMax(), picture.x + kScreenMargin, picture.XMax() - kScreenMargin),
            ShiftInto(box.y, box.YMax(), picture.y + kScreenMargin, picture.YMax() - kScreenMargin)};
}

bool ScreenFit::KeepInside(const Platform::Camera& camera, const Platform::Text& text, Platform::Transform& mover,
                           Platform::Rect& box) {
    if (!ScreenBoxOf(camera, text, box)) return false;
    const Platform::Vector2 shift = ShiftInsidePicture(camera, box);
    MoveOnScreen(camera, mover, shift);
    // The box is moved by arithmetic instead of being measured again, which holds as long as the
    // text rides on the mover.
    box.x += shift.x;
    box.y += shift.y;
    return true;
}

} // namespace Tossmark
