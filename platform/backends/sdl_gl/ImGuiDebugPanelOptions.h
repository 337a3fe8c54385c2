#pragma once

#include <filesystem>

namespace Platform {

// How the debug panel looks.
struct ImGuiDebugPanelOptions {
    // A TrueType font for the panel; empty: Dear ImGui's built-in font, scaled.
    std::filesystem::path fontFile;
    // Scale of the style and the font; 0 or less: from the display density (1 at 96 points per
    // inch, so about 4 on a phone), never below 1.
    float scale = 0.0f;
};

} // namespace Platform
