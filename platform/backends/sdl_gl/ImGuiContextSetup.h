#pragma once

struct ImGuiContext;

namespace Platform {

// A new Dear ImGui context, made current, that writes no imgui.ini or log into whatever folder the
// program was started from. The caller destroys it.
ImGuiContext* CreateQuietImGuiContext();

} // namespace Platform
