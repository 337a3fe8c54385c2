/*
 * Draws the registry's debug options as one Dear ImGui window and carries the tester's edits back
 * to the registry. Values are shown from a cache of views keyed by option name: a view marked
 * stale is read again the next time its row is drawn, and edits, announced changes and reopening
 * only mark views stale. While drawing, a widget that changed records its edit in a single pending
 * slot, which is applied once the frame has been rendered. FinishFrame relies on the context and
 * renderer frame that StartFrame set up, so it must follow a StartFrame that returned true.
 */
#include "platform/backends/sdl_gl/ImGuiOptionsPanel.h"

#include <algorithm>
#include <cfloat>
#include <exception>
#include <vector>

#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include "platform/backends/sdl_gl/ImGuiContextSetup.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/DebugOptionsRegistry.h"

namespace Platform {

namespace {

constexpr float kBaseFontPixels = 16.0f;
constexpr float kDefaultFontPixels = 13.0f;
constexpr const char* kDefaultGroupLabel = "General";
constexpr const char* kWindowTitle = "Debug options";

#if defined(IMGUI_IMPL_OPENGL_ES3)
constexpr const char* kGlslVersion = "#version 300 es";
#else
constexpr const char* kGlslVersion = "#version 330 core";
#endif

Rect ToRect(const ImVec2& min, const ImVec2& max) { return Rect::FromMinMax({min.x, min.y}, {max.x, max.y}); }

} // namespace

ImGuiOptionsPanel::ImGuiOptionsPanel(Engine& engine, const ImGuiDebugPanelOptions& options, float densityScale,
                                     float pixelScale)
    : registry_(DebugOptionsRegistry::Of(engine)), log_(engine.GetLog()) {
    // Comes first because the style, the fonts and the renderer's setup all work on the current
    // Dear ImGui context.
    context_ = CreateQuietImGuiContext();
    // A positive option is taken as it is, even below 1: 0.5 stays 0.5. Otherwise a density of
    // 0.75 gives 1 and 2.5 gives 2.5.
    scale_ = options.scale > 0.0f ? options.scale : std::max(1.0f, densityScale);
    SetUpStyle(options, pixelScale);
    ImGui_ImplOpenGL3_Init(kGlslVersion);
    // The callback captures `this`, so the destructor has to unsubscribe it. A name with no view
    // yet needs nothing, as new views start stale.
    changedToken_ = registry_.Changed().Subscribe([this](const std::string& name) {
        if (auto it = views_.find(name); it != views_.end()) it->second.fresh = false;
    });
    views_.reserve(32);
}

ImGuiOptionsPanel::~ImGuiOptionsPanel() {
    registry_.Changed().Unsubscribe(changedToken_);
    // The renderer finds its data through the current context, so this panel's must be current for
    // the shutdown, and destroyed only afterwards.
    ImGui::SetCurrentContext(context_);
    ImGui_ImplOpenGL3_Shutdown();
    ImGui::DestroyContext(context_);
}

void ImGuiOptionsPanel::MakeCurrent() const { ImGui::SetCurrentContext(context_); }

void ImGuiOptionsPanel::SetUpStyle(const ImGuiDebugPanelOptions& options, float pixelScale) {
    ImGuiStyle& style = ImGui::GetStyle();
    // Multiplies the paddings and spacings already in the style, so it may run only once per
    // context. Fonts are not affected and get the scale below.
    style.ScaleAllSizes(scale_);
    ImGuiIO& io = ImGui::GetIO();
    // Rasterise at drawable density so text stays sharp on high-density screens.
    pixelScale = std::max(pixelScale, 1.0f);
    ImFont* font = nullptr;
    if (!options.fontFile.empty()) {
        font = io.Fonts->AddFontFromFileTTF(options.fontFile.string().c_str(), kBaseFontPixels * scale_ * pixelScale);
        if (font == nullptr)
            log_.Warning("Debug panel: cannot load the font " + options.fontFile.string() + "; using the built-in one");
    }
    // Reached both when no font file is given and when loading one failed.
    if (font == nullptr) {
        ImFontConfig config;
        config.SizePixels = kDefaultFontPixels * scale_ * pixelScale;
        font = io.Fonts->AddFontDefault(&config);
    }
    // Undoes the extra raster density in the layout: with scale 2 and pixel scale 1.5, a 16 pixel
    // font is rasterised at 48 and shown 32 points high.
    io.FontGlobalScale = 1.0f / pixelScale;
}

void ImGuiOptionsPanel::SetOpen(bool open) {
    // Setting the same state again must not drop a press in progress.
    if (open == open_) return;
    open_ = open;
    pointer_.pressed = false;
    pointer_.down = false;
    if (open_) {
        InvalidateValues();
    } else {
        panelRect_ = {};
    }
}

std::optional<Rect> ImGuiOptionsPanel::ItemRect(const std::string& name) const {
    const auto it = views_.find(name);
    // The rect counts only if the row was drawn in the current frame number, so a row in a
    // collapsed group gives nothing.
    if (!open_ || it == views_.end() || it->second.drawnInFrame != frame_) return std::nullopt;
    return it->second.rect;
}

bool ImGuiOptionsPanel::StartFrame() {
    // Closed frames count too, so rects drawn before closing are out of date when the panel opens
    // again.
    ++frame_;
    if (!open_) {
        pointer_.pressed = false;
        return false;
    }
    ImGui::SetCurrentContext(context_);
    ImGui_ImplOpenGL3_NewFrame();
    return true;
}

void ImGuiOptionsPanel::FinishFrame() {
    // Must precede NewFrame, which works out hovering and clicks from this input.
    FeedPointer();
    ImGui::NewFrame();
    DrawPanel();
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    ApplyPendingEdit();
}

void ImGuiOptionsPanel::FeedPointer() {
    // The platform's own mouse state knows nothing of touches (nor of events pushed by tools); the
    // events the panel's feed saw are what counts.
    ImGuiIO& io = ImGui::GetIO();
    io.MousePos = ImVec2(pointer_.position.x, pointer_.position.y);
    // When press and release both arrive between two frames, this frame sees the button down and
    // the next sees it up. Dear ImGui's buttons fire on that release.
    io.MouseDown[0] = pointer_.down || pointer_.pressed;
    io.MouseDown[1] = false;
    io.MouseDown[2] = false;
    pointer_.pressed = false;
}

void ImGuiOptionsPanel::DrawPanel() {
    const std::vector<DebugOption>& options = registry_.Options();
    // Views of removed options stay in the map, so an option that comes back under its old name
    // must be read again.
    if (options.size() != knownOptionCount_) {
        knownOptionCount_ = options.size();
        InvalidateValues();
    }
    const ImGuiIO& io = ImGui::GetIO();
    const float margin = 8.0f * scale_;
    ImGui::SetNextWindowPos(ImVec2(margin, margin), ImGuiCond_FirstUseEver);
    // Fits a small screen, never smaller than a header and a row (a minimised window has no size).
    const float smallest = 64.0f * scale_;
    // At scale 1 a 320x480 display gives 304x464, 1920x1080 gives 380x520, and 0x0 gives 64x64.
    // Applies only on first use, so later resizing by the user stands.
    ImGui::SetNextWindowSize(ImVec2(std::clamp(io.DisplaySize.x - 2.0f * margin, smallest, 380.0f * scale_),
                                    std::clamp(io.DisplaySize.y - 2.0f * margin, smallest, 520.0f * scale_)),
                             ImGuiCond_FirstUseEver);
    bool keepOpen = true;
    if (ImGui::Begin(kWindowTitle, &keepOpen)) {
        const bool hasDefaultGroup =
            std::any_of(options.begin(), options.end(), [](const DebugOption& o) { return o.category.empty(); });
        if (hasDefaultGroup) DrawCategory({}, -1);
        for (std::size_t index = 0; index < options.size(); ++index) {
            const std::string& category = options[index].category;
            if (category.empty()) continue;
            // Draws a group where its category first appears, even if its options are scattered:
            // categories A, none, B, A give the default group, then A with id 0 and B with id 2.
            const bool firstOfCategory =
                std::none_of(options.begin(), options.begin() + static_cast<std::ptrdiff_t>(index),
                             [&category](const DebugOption& o) { return o.category == category; });
            if (firstOfCategory) DrawCategory(category, static_cast<int>(index));
        }
    }
    // Read before End, while this window is still the current one, and also when it is collapsed.
    panelRect_ = ToRect(ImGui::GetWindowPos(), ImVec2(ImGui::GetWindowPos().x + ImGui::GetWindowSize().x,
                                                      ImGui::GetWindowPos().y + ImGui::GetWindowSize().y));
    ImGui::End();
    // Follows the recording of the rect, since closing empties it.
    if (!keepOpen) SetOpen(false);
}

void ImGuiOptionsPanel::DrawCategory(const std::string& category, int headerId) {
    // The default group's id of -1 can't match an option index, so a category that is itself
    // called "General" keeps a separate header.
    ImGui::PushID(headerId);
    const char* label = category.empty() ? kDefaultGroupLabel : category.c_str();
    if (ImGui::CollapsingHeader(label, ImGuiTreeNodeFlags_DefaultOpen)) {
        const std::vector<DebugOption>& options = registry_.Options();
        for (std::size_t index = 0; index < options.size(); ++index) {
            if (options[index].category == category) DrawOption(static_cast<int>(index));
        }
    }
    ImGui::PopID();
}

void ImGuiOptionsPanel::DrawOption(int index) {
    const DebugOption& option = registry_.Options()[static_cast<std::size_t>(index)];
    OptionView& view = views_[option.name];
    const DebugOption::Kind kind = option.GetKind();
    if (kind != DebugOption::Kind::Action && !view.fresh) Refresh(option.name, view);
    const char* label = option.name.c_str();
    if (kind == DebugOption::Kind::Action) {
        // Only records the action. There is one slot, so a later edit in the same frame would
        // replace it.
        if (ImGui::Button(label, ImVec2(-FLT_MIN, 0.0f))) pending_ = {EditKind::Action, option.name, 0, 0.0};
    } else if (view.failed) {
        ImGui::TextDisabled("%s: unavailable", label);
    } else {
        const bool readOnly = option.IsReadOnly();
        if (readOnly) ImGui::BeginDisabled();
        if (kind == DebugOption::Kind::Integer) {
            // The widget edits a copy. The view keeps the last value read until the setter has run
            // and the registry is read again.
            int value = view.integer;
            if (ImGui::InputInt(label, &value) && !readOnly) pending_ = {EditKind::Integer, option.name, value, 0.0};
        } else {
            double value = view.decimal;
            if (ImGui::InputDouble(label, &value, 0.1, 1.0, "%.3f") && !readOnly)
                pending_ = {EditKind::Decimal, option.name, 0, value};
        }
        if (readOnly) ImGui::EndDisabled();
    }
    // Refers to the last item submitted, so it must stay after the widget.
    view.rect = ToRect(ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
    view.drawnInFrame = frame_;
}

void ImGuiOptionsPanel::Refresh(const std::string& name, OptionView& view) {
    // Set before reading, so a getter that throws is logged once and not every frame. It is tried
    // again only when the view is next marked stale.
    view.fresh = true;
    view.failed = false;
    try {
        if (registry_.Find(name)->GetKind() == DebugOption::Kind::Integer) {
            view.integer = registry_.GetInteger(name);
        } else {
            view.decimal = registry_.GetDecimal(name);
        }
    } catch (const std::exception& failure) {
        view.failed = true;
        log_.Error("Debug panel: reading \"" + name + "\" failed: " + failure.what());
    }
}

void ImGuiOptionsPanel::ApplyPendingEdit() {
    // After the frame is drawn: an action or setter may add or remove options.
    const EditKind kind = pending_.kind;
    if (kind == EditKind::None) return;
    // Cleared before the call, so an edit that throws is not repeated in the next frame.
    pending_.kind = EditKind::None;
    try {
        switch (kind) {
            case EditKind::Integer:
                registry_.SetInteger(pending_.name, pending_.integer);
                break;
            case EditKind::Decimal:
                registry_.SetDecimal(pending_.name, pending_.decimal);
                break;
            case EditKind::Action:
                registry_.Run(pending_.name);
                break;
            case EditKind::None:
                break;
        }
    } catch (const std::exception& failure) {
        log_.Error("Debug panel: \"" + pending_.name + "\" failed: " + failure.what());
    }
    // The setter may have clamped the value.
    if (auto it = views_.find(pending_.name); it != views_.end()) it->second.fresh = false;
}

// Reads nothing itself: options under a collapsed header are read only once they are drawn.
void ImGuiOptionsPanel::InvalidateValues() {
    for (auto& [name, view] : views_) view.fresh = false;
}

} // namespace Platform
