#pragma once

#include "platform/input/ScreenMetrics.h"

namespace Platform {

// What the GL renderer draws into: a window's or a page's canvas whose GL context is current.
class IGlSurface {
public:
    virtual ~IGlSurface() = default;

    // The size of the default framebuffer in pixels (0 x 0 when there is none to draw into).
    virtual ScreenMetrics DrawableSize() const = 0;
    // Whether the context is OpenGL ES (or WebGL 2): the shaders get the ES version line.
    virtual bool IsOpenGlEs() const = 0;
};

} // namespace Platform
