#pragma once

namespace Platform {

// Something drawn over the rendered frame just before the window swaps (the debug panel). The GL
// context is current and the default framebuffer bound, `width` x `height` drawable pixels.
class ISdlOverlay {
public:
    virtual ~ISdlOverlay() = default;
    virtual void DrawOverlay(int width, int height) = 0;
};

} // namespace Platform
