/*
 * Shows the selection's transform handle through Dear ImGui and offers a tool window that changes
 * how the handle works. Draw first refreshes the cached strokes and the camera's screen size, and
 * the conversion to ImGui points relies on that size. The strokes are computed before the tools
 * run, so a mode picked there can reach them only in the next Draw.
 */
#include "platform/backends/sdl_gl/ImGuiSceneView.h"

#include <imgui.h>

#include "platform/core/SceneObject.h"
#include "platform/editor/SceneViewController.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Key.h"
#include "platform/render/Camera.h"

namespace Platform {
namespace {

ImU32 ColorOf(const Color& color) { return ImGui::ColorConvertFloat4ToU32(ImVec4(color.r, color.g, color.b, color.a)); }

// A dark edge under each line keeps the handle readable on the light table.
constexpr ImU32 kOutline = IM_COL32(20, 20, 20, 160);

} // namespace

void ImGuiSceneView::Draw(const Rect& sceneArea) {
    // Cleared first, so that without a camera or a selection LastStrokes is empty and no old
    // handle is drawn. screenSize_ keeps its last value when there is no camera.
    strokes_.clear();
    const Camera* camera = view_.Camera().GetCamera();
    if (camera != nullptr) {
        const ScreenMetrics screen = InputSystem::ScreenOf(camera->GetEngine());
        screenSize_ = Vector2(static_cast<float>(screen.width), static_cast<float>(screen.height));
        if (const SceneObject* selected = view_.Selected()) {
            strokes_ = view_.Handle().Strokes(*camera, selected->GetTransform(), view_.HighlightedPart());
        }
    }
    DrawHandle(*ImGui::GetBackgroundDrawList());
    DrawTools(sceneArea);
}

// Scales by the ratio of the two sizes and flips y, as the camera counts from the bottom and Dear
// ImGui from the top. With an 800x600 camera screen and a 400x300 display, (200, 150) becomes
// (100, 225).
Vector2 ImGuiSceneView::ToImGui(const Vector2& screen) const {
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    return {screen.x / screenSize_.x * display.x, (1.0f - screen.y / screenSize_.y) * display.y};
}

void ImGuiSceneView::DrawHandle(ImDrawList& drawList) {
    const float scale = ImGui::GetIO().DisplaySize.y / std::max(screenSize_.y, 1.0f);
    std::vector<ImVec2> points;
    for (const HandleStroke& stroke : strokes_) {
        points.clear();
        for (const Vector2& point : stroke.points) {
            const Vector2 p = ToImGui(point);
            points.emplace_back(p.x, p.y);
        }
        const int count = static_cast<int>(points.size());
        if (stroke.kind == HandleStroke::Kind::Filled) {
            drawList.AddConvexPolyFilled(points.data(), count, ColorOf(stroke.color));
            drawList.AddPolyline(points.data(), count, kOutline, ImDrawFlags_Closed, 1.0f);
        } else {
            // Widths are in camera pixels: a 2 pixel stroke at scale 0.5 would be 1 point and is
            // raised to 1.5. The outline is then 3.5 wide and drawn first, which leaves a 1 point
            // edge on each side.
            const float width = std::max(stroke.width * scale, 1.5f);
            drawList.AddPolyline(points.data(), count, kOutline, ImDrawFlags_None, width + 2.0f);
            drawList.AddPolyline(points.data(), count, ColorOf(stroke.color), ImDrawFlags_None, width);
        }
    }
}

void ImGuiSceneView::DrawTools(const Rect& sceneArea) {
    const float margin = ImGui::GetStyle().WindowPadding.x;
    ImGui::SetNextWindowPos(ImVec2(sceneArea.x + margin, sceneArea.y + margin), ImGuiCond_Always);
    ImGui::SetNextWindowBgAlpha(0.8f);
    constexpr ImGuiWindowFlags kFlags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                                        ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing |
                                        ImGuiWindowFlags_NoNav;
    if (ImGui::Begin("Scene tools", nullptr, kFlags)) {
        TransformHandle& handle = view_.Handle();
        int mode = static_cast<int>(handle.Mode());
        bool changed = ModeButton("Move (W)", HandleMode::Move, mode);
        ImGui::SameLine();
        // |= does not short-circuit, so this button is drawn even when the one before it was
        // clicked.
        changed |= ModeButton("Turn (E)", HandleMode::Turn, mode);
        ImGui::SameLine();
        changed |= ModeButton("Scale (R)", HandleMode::Scale, mode);
        if (changed) handle.SetMode(static_cast<HandleMode>(mode));
        ImGui::SameLine();
        if (ImGui::Button("Frame (F)")) view_.KeyDown(Key::F);

        HandleSnapping& snapping = handle.Snapping();
        ImGui::Checkbox("Snap", &snapping.enabled);
        ImGui::SameLine();
        ImGui::PushItemWidth(ImGui::GetFontSize() * 4.0f);
        // The fields edit the handle's snapping in place; a step of 0 leaves out the plus and
        // minus buttons.
        ImGui::InputFloat("m##grid", &snapping.grid, 0.0f, 0.0f, "%.2f");
        ImGui::SameLine();
        ImGui::InputFloat("deg##angle", &snapping.angle, 0.0f, 0.0f, "%.0f");
        ImGui::SameLine();
        ImGui::InputFloat("x##scale", &snapping.scale, 0.0f, 0.0f, "%.2f");
        ImGui::PopItemWidth();
    }
    // End must follow Begin even when Begin returned false.
    ImGui::End();
}

bool ImGuiSceneView::ModeButton(const char* label, HandleMode mode, int& chosen) {
    const bool clicked = ImGui::RadioButton(label, &chosen, static_cast<int>(mode));
    const ImVec2 min = ImGui::GetItemRectMin();
    const ImVec2 max = ImGui::GetItemRectMax();
    // The item rectangle is that of the last widget submitted, so it has to be read right after
    // the radio button. The mode's value is the index and must lie in 0 to 2.
    modeButtons_[static_cast<int>(mode)] = {min.x, min.y, max.x - min.x, max.y - min.y};
    return clicked;
}

} // namespace Platform
