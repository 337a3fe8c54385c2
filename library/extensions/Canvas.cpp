/*
 * Maps a world point to canvas units by scaling the camera's viewport point to the canvas
 * rectangle and shifting the origin from corner to centre.
 */
#include "library/extensions/Canvas.h"

#include <stdexcept>

#include "platform/ui/RectTransform.h"

namespace Vornkit::Assembly::Miscellaneous::ExtensionMethods {

Platform::Vector2 Canvas::WorldToCanvas(const Platform::Canvas& canvas, const Platform::Vector3& worldPosition,
                                        const Platform::Camera* camera) {
    if (camera == nullptr) camera = Platform::Camera::Main(canvas.GetEngine());
    if (camera == nullptr) {
        throw std::logic_error("Canvas.WorldToCanvas: no camera given and no main camera for '" +
                               canvas.Owner().Name() + "'");
    }
    const Platform::Vector3 viewport = camera->WorldToViewportPoint(worldPosition);
    const Platform::Vector2 size = canvas.GetRectTransform().Size();
    // With a size of 800 x 600, viewport (0.75, 0.5) gives (600 - 400, 300 - 300) = (200, 0).
    return {viewport.x * size.x - size.x * 0.5f, viewport.y * size.y - size.y * 0.5f};
}

} // namespace Vornkit::Assembly::Miscellaneous::ExtensionMethods
