/*
 * Creates a WebGL 2 context on the selected canvas and keeps the drawing buffer matched to the
 * page's layout. Open succeeds once and ends with a first FollowLayout; later calls measure again,
 * compare with size_ and resize the canvas only on a difference.
 */
#include "platform/backends/web/WebCanvas.h"

#include <emscripten/html5.h>

#include <cmath>
#include <stdexcept>

#include "platform/backends/web/WebDensity.h"

namespace Platform {

WebCanvas::WebCanvas(std::string selector) : selector_(std::move(selector)) {}

WebCanvas::~WebCanvas() {
    if (context_ > 0) emscripten_webgl_destroy_context(context_);
}

void WebCanvas::Open() {
    if (context_ > 0) throw std::logic_error("WebCanvas: already open");
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = false;
    attributes.depth = true;
    attributes.antialias = false;
    // Screenshots and tests read the picture back after the frame.
    attributes.preserveDrawingBuffer = true;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(selector_.c_str(), &attributes);
    // Failure leaves context_ at 0, so the destructor has nothing to destroy and Open may be tried
    // again.
    if (context <= 0) {
        throw std::runtime_error("WebCanvas: this browser gives no WebGL 2 context on " + selector_ + " (error " +
                                 std::to_string(context) + "): the game needs WebGL 2");
    }
    context_ = static_cast<int>(context);
    emscripten_webgl_make_context_current(context);
    FollowLayout();
}

bool WebCanvas::FollowLayout() {
    double cssWidth = 0.0;
    double cssHeight = 0.0;
    emscripten_get_element_css_size(selector_.c_str(), &cssWidth, &cssHeight);
    pixelRatio_ = emscripten_get_device_pixel_ratio();
    if (pixelRatio_ <= 0.0) pixelRatio_ = 1.0;
    // Rounds to the nearest whole pixel: 411 CSS pixels at ratio 2.625 are 1078.875, which becomes
    // 1079.
    ScreenMetrics size{static_cast<int>(std::lround(cssWidth * pixelRatio_)),
                       static_cast<int>(std::lround(cssHeight * pixelRatio_)), WebDensity::DotsPerInch(pixelRatio_)};
    // Setting a canvas's size clears its picture even when the numbers are the same, so an
    // unchanged layout must leave before that.
    if (size == size_) return false;
    size_ = size;
    // A canvas that is not laid out measures zero; that size is stored and reported as a change,
    // but the buffer keeps its last dimensions.
    if (size.width > 0 && size.height > 0)
        emscripten_set_canvas_element_size(selector_.c_str(), size.width, size.height);
    return true;
}

} // namespace Platform
