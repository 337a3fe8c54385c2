#include <epoxy/gl.h>

#include "platform/backends/sdl_gl/SdlGlWindow.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include <SDL2/SDL.h>

namespace Platform {
namespace {

const char* const kHeadlessHint = " (use --headless to run without a window)";

bool IsSet(const char* variable) {
    const char* value = std::getenv(variable);
    // A variable set to an empty string counts as unset.
    return value != nullptr && *value != '\0';
}

// The driver to ask SDL for, so that a missing display is an error and not SDL's silent fallback
// to its offscreen driver; throws when there is no display to open a window on.
std::string ChooseVideoDriver(const SdlGlWindowOptions& options) {
    if (!options.videoDriver.empty()) return options.videoDriver;
    if (IsSet("SDL_VIDEODRIVER")) return std::getenv("SDL_VIDEODRIVER");
    if (IsSet("WAYLAND_DISPLAY")) return "wayland";
    if (IsSet("DISPLAY")) return "x11";
    throw std::runtime_error(std::string("SdlGlWindow: no display (neither DISPLAY nor WAYLAND_DISPLAY is set)") +
                             kHeadlessHint);
}

[[noreturn]] void ThrowSdlError(const std::string& what) {
    // The SDL error text is copied into the exception here, before the cleanup in Open can change
    // it.
    throw std::runtime_error("SdlGlWindow: " + what + ": " + SDL_GetError() + kHeadlessHint);
}

void RequestContext(bool openGlEs, int multisamples) {
    SDL_GL_ResetAttributes();
    if (openGlEs) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    } else {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, multisamples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, multisamples > 0 ? multisamples : 0);
}

struct WindowRect {
    int x;
    int y;
    int width;
    int height;
};

// A full-screen window is made as large as the display: SDL only asks the window manager to
// enlarge it, and without one (a kiosk, a bare X server) the window would keep its windowed size
// while SDL reports the display's, so the frame would cover a corner of the screen.
WindowRect InitialRect(const SdlGlWindowOptions& options) {
    WindowRect rect{options.x.value_or(SDL_WINDOWPOS_CENTERED), options.y.value_or(SDL_WINDOWPOS_CENTERED),
                    options.width, options.height};
    SDL_Rect display;
    if (options.fullScreen && SDL_GetDisplayBounds(0, &display) == 0 && display.w > 0 && display.h > 0) {
        rect = {display.x, display.y, display.w, display.h};
    }
    return rect;
}

} // namespace

SdlGlWindow::~SdlGlWindow() { Close(); }

void SdlGlWindow::Open(const SdlGlWindowOptions& options) {
    if (IsOpen()) throw std::logic_error("SdlGlWindow: already open");
    if (options.width <= 0 || options.height <= 0) {
        throw std::invalid_argument("SdlGlWindow: window size " + std::to_string(options.width) + "x" +
                                    std::to_string(options.height) + " is not positive");
    }
    const std::string driver = ChooseVideoDriver(options);
    SDL_SetHint(SDL_HINT_VIDEODRIVER, driver.c_str());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        ThrowSdlError("cannot start SDL video (driver " + driver + ")");
    videoStarted_ = true;
    try {
        if (!CreateWindowAndContext(options, options.multisamples) && options.multisamples > 0)
            CreateWindowAndContext(options, 0);
        if (window_ == nullptr) ThrowSdlError("cannot open a window");
        if (context_ == nullptr)
            ThrowSdlError(options.openGlEs ? "no OpenGL ES 3.0 context" : "no OpenGL 3.3 core context");
        if (SDL_GL_MakeCurrent(window_, context_) != 0) ThrowSdlError("cannot make the OpenGL context current");
        // A rasteriser on the CPU pays for every sample (four samples more than double the frame's
        // cost on llvmpipe), so smooth edges are left to real GPUs.
        if (options.multisamples > 0 && IsSoftwareRenderer()) {
            CreateWindowAndContext(options, 0);
            if (context_ == nullptr || SDL_GL_MakeCurrent(window_, context_) != 0)
                ThrowSdlError("cannot reopen the window without multisampling");
        }
    } catch (...) {
        Close();
        throw;
    }
    // What the driver made, which the shaders' version line must match.
    openGlEs_ = !epoxy_is_desktop_gl();
    // Under GLX asking for no vsync may fail; that is harmless.
    vsync_ = options.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!options.vsync) SDL_GL_SetSwapInterval(0);
    quitRequested_ = false;
}

bool SdlGlWindow::IsSoftwareRenderer() {
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (renderer == nullptr) return false;
    const std::string name(renderer);
    return name.find("llvmpipe") != std::string::npos || name.find("softpipe") != std::string::npos ||
           name.find("SwiftShader") != std::string::npos;
}

bool SdlGlWindow::CreateWindowAndContext(const SdlGlWindowOptions& options, int multisamples) {
    if (context_ != nullptr) SDL_GL_DeleteContext(context_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    context_ = nullptr;
    RequestContext(options.openGlEs, multisamples);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    const WindowRect rect = InitialRect(options);
    window_ = SDL_CreateWindow(options.title.c_str(), rect.x, rect.y, rect.width, rect.height, flags);
    if (window_ != nullptr) context_ = SDL_GL_CreateContext(window_);
    return context_ != nullptr;
}

// Releases in reverse order of creation: context, window, then SDL's video. Each step tests its
// own member and the members are cleared afterwards, so a partly opened window and a second call
// both work.
void SdlGlWindow::Close() {
    if (context_ != nullptr) SDL_GL_DeleteContext(context_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    context_ = nullptr;
    window_ = nullptr;
    videoStarted_ = false;
}

bool SdlGlWindow::PollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        // A sink that consumes SDL_QUIT keeps the loop running. Once set, the flag stays set until
        // the next successful Open.
        if (!events_.Dispatch(event) && event.type == SDL_QUIT) quitRequested_ = true;
    }
    return !quitRequested_;
}

void SdlGlWindow::AddOverlay(ISdlOverlay& overlay) { overlays_.push_back(&overlay); }

void SdlGlWindow::RemoveOverlay(ISdlOverlay& overlay) {
    overlays_.erase(std::remove(overlays_.begin(), overlays_.end(), &overlay), overlays_.end());
}

void SdlGlWindow::DrawOverlays() {
    if (!IsOpen() || overlaysDrawn_) return;
    overlaysDrawn_ = true;
    const ScreenMetrics size = DrawableSize();
    if (!overlays_.empty()) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, size.width, size.height);
        // An overlay may remove itself while drawing.
        for (std::size_t i = 0; i < overlays_.size(); ++i) overlays_[i]->DrawOverlay(size.width, size.height);
    }
}

void SdlGlWindow::Present() {
    if (!IsOpen()) return;
    DrawOverlays();
    overlaysDrawn_ = false;
    SDL_GL_SwapWindow(window_);
}

float SdlGlWindow::Pace(int targetFrameRate) {
    // With vsync and no rate of its own, the swap already holds the loop to the display.
    return pacer_.Pace(vsync_ && targetFrameRate <= 0 ? 0 : targetFrameRate);
}

ScreenMetrics SdlGlWindow::DrawableSize() const {
    ScreenMetrics metrics{0, 0, 0.0f};
    if (!IsOpen()) return metrics;
    SDL_GL_GetDrawableSize(window_, &metrics.width, &metrics.height);
    float dpi = 0.0f;
    const int display = SDL_GetWindowDisplayIndex(window_);
    // A density of 0 means that the display gave none; unlike SdlDisplayDpi, there is no fallback
    // here.
    if (display >= 0 && SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) == 0) metrics.dpi = dpi;
    return metrics;
}

// Reads the back buffer, so call it after drawing and before Present: a swap leaves that buffer's
// contents undefined.
Screenshot SdlGlWindow::ReadPixels() const {
    if (!IsOpen()) throw std::logic_error("SdlGlWindow: ReadPixels on a window that is not open");
    const ScreenMetrics size = DrawableSize();
    Screenshot shot;
    shot.width = size.width;
    shot.height = size.height;
    const std::size_t rowBytes = static_cast<std::size_t>(size.width) * 4;
    std::vector<std::uint8_t> bottomUp(rowBytes * static_cast<std::size_t>(size.height));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // Rows must arrive without padding: an alignment of 8 would stretch a row of 3 pixels from 12
    // to 16 bytes and overrun bottomUp.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.width, size.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    shot.rgba.resize(bottomUp.size());
    for (int row = 0; row < size.height; ++row) {
        // OpenGL's first row is the bottom one; with height 3, picture row 0 comes from source row
        // 2.
        const auto* from = bottomUp.data() + static_cast<std::size_t>(size.height - 1 - row) * rowBytes;
        std::copy(from, from + rowBytes, shot.rgba.data() + static_cast<std::size_t>(row) * rowBytes);
    }
    // The framebuffer's alpha is whatever blending left there; a picture is opaque.
    for (std::size_t i = 3; i < shot.rgba.size(); i += 4) shot.rgba[i] = 255;
    return shot;
}

void SdlGlWindow::SaveScreenshot(const std::filesystem::path& path) const { ReadPixels().SavePng(path); }

} // namespace Platform
