#pragma once

#include <optional>
#include <string>

namespace Platform {

// How SdlGlWindow::Open opens the window. The default is the phone's portrait shape.
struct SdlGlWindowOptions {
    std::string title = "Tossmark";
    int width = 540;
    int height = 960;
    bool resizable = true;
    // Where the window's top left goes on the desktop; unset: centred.
    std::optional<int> x;
    std::optional<int> y;
    // Desktop-sized full screen (the window's size is then the display's).
    bool fullScreen = false;
    // Wait for the display's refresh when swapping, where the driver offers it.
    bool vsync = true;
    // An OpenGL ES 3.0 context instead of OpenGL 3.3 core (phones).
    bool openGlEs = false;
    // Samples per pixel for smooth edges; a driver that offers no multisampled window, or draws
    // on the CPU, gets a plain one.
    int multisamples = 4;
    // The SDL video driver ("x11", "wayland", "offscreen"...); empty picks it from the
    // environment (SDL_VIDEODRIVER, else the display variable that is set).
    std::string videoDriver;
};

} // namespace Platform
