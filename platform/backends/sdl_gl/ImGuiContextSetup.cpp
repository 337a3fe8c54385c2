/*
 * Creates a Dear ImGui context with its settings and log file names set to null, so neither is
 * written.
 */
#include "platform/backends/sdl_gl/ImGuiContextSetup.h"

#include <imgui.h>

namespace Platform {

ImGuiContext* CreateQuietImGuiContext() {
    IMGUI_CHECKVERSION();
    ImGuiContext* context = ImGui::CreateContext();
    ImGui::SetCurrentContext(context);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    return context;
}

} // namespace Platform
