#pragma once

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace Vornkit::Assembly::Screens::Animators::Implementations {

// What a fade animator fades: the image on an object (only its colour's alpha), else the canvas
// group there.
struct FadeTarget {
    Platform::Ref<Platform::SceneObject> target;
    Platform::Ref<Platform::Image> image;
    Platform::Ref<Platform::CanvasGroup> canvasGroup;

    // The image and the canvas group found on `object`.
    static FadeTarget Of(Platform::SceneObject& object);

    // The alpha of the image colour, else of the canvas group; std::runtime_error naming the
    // object when it has neither.
    float Alpha() const;
    void SetAlpha(float alpha) const;
};

} // namespace Vornkit::Assembly::Screens::Animators::Implementations
