#pragma once

#include <string>

#include "platform/backends/sdl_gl/IGlSurface.h"
#include "platform/input/ScreenMetrics.h"

namespace Platform {

// The page's canvas with a WebGL 2 context, current from Open on. The canvas fills the page (the
// page's style sheet lays it out); its drawing buffer follows the laid-out size times the device
// pixel ratio, checked every frame, so a rotated phone or a resized window is drawn sharp.
class WebCanvas final : public IGlSurface {
public:
    // `selector` names the canvas element ("#canvas").
    explicit WebCanvas(std::string selector = "#canvas");
    ~WebCanvas() override;
    WebCanvas(const WebCanvas&) = delete;
    WebCanvas& operator=(const WebCanvas&) = delete;

    // Makes the WebGL 2 context and makes it current. std::runtime_error naming the cause when
    // the browser has no WebGL 2 (or it is switched off).
    void Open();

    // Sizes the drawing buffer to the canvas's laid-out size and density; true when it changed.
    bool FollowLayout();

    ScreenMetrics DrawableSize() const override { return size_; }
    bool IsOpenGlEs() const override { return true; }

    // CSS pixels per drawing buffer pixel are 1 / this.
    double PixelRatio() const { return pixelRatio_; }
    const std::string& Selector() const { return selector_; }

private:
    std::string selector_;
    int context_ = 0;
    double pixelRatio_ = 1.0;
    ScreenMetrics size_{0, 0, 0.0f};
};

} // namespace Platform
