#pragma once

#include <array>
#include <vector>

#include "platform/editor/HandleStroke.h"
#include "platform/editor/TransformHandle.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector.h"

struct ImDrawList;

namespace Platform {

class SceneViewController;

// The editor's scene view drawn with Dear ImGui, inside a frame that the editor's panels run: the
// selected object's handle on the background draw list (under every panel, over the scene), in
// its axis colours with the part under the pointer or being dragged highlighted, and a small tool
// window at the top left of the scene's area with the three handle modes (W, E, R), framing the
// selection (F) and snapping (a toggle, the grid in metres, the angle in degrees, the scale step).
class ImGuiSceneView {
public:
    explicit ImGuiSceneView(SceneViewController& view) : view_(view) {}

    // Call between ImGui::NewFrame and ImGui::Render. `sceneArea` is in window points from the top
    // left, as Dear ImGui's.
    void Draw(const Rect& sceneArea);

    // The handle's strokes drawn last, in screen pixels of the camera (empty: nothing selected).
    const std::vector<HandleStroke>& LastStrokes() const { return strokes_; }
    // Where the button of a handle mode was drawn last, in window points from the top left.
    Rect ModeButtonRect(HandleMode mode) const { return modeButtons_[static_cast<int>(mode)]; }

private:
    void DrawHandle(ImDrawList& drawList);
    void DrawTools(const Rect& sceneArea);
    // A radio button of one handle mode, its place remembered; true when it was clicked.
    bool ModeButton(const char* label, HandleMode mode, int& chosen);
    // A screen pixel of the camera (from the bottom left) as a Dear ImGui point.
    Vector2 ToImGui(const Vector2& screen) const;

    SceneViewController& view_;
    std::vector<HandleStroke> strokes_;
    std::array<Rect, 3> modeButtons_{};
    Vector2 screenSize_{1.0f};
};

} // namespace Platform
