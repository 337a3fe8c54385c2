#pragma once

#include "platform/math/Vector.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"

namespace Vornkit::Assembly::Miscellaneous::ExtensionMethods {

class Canvas {
public:
    // A world position in the canvas's own units measured from its centre, for the anchored position
    // of an element anchored at the canvas centre: the camera's viewport point (vx, vy) becomes
    // (vx * w - w / 2, vy * h - h / 2) with w, h the canvas's rectangle size. With no camera given,
    // the main camera; std::logic_error when there is none.
    static Platform::Vector2 WorldToCanvas(const Platform::Canvas& canvas, const Platform::Vector3& worldPosition,
                                           const Platform::Camera* camera = nullptr);
};

} // namespace Vornkit::Assembly::Miscellaneous::ExtensionMethods
