/*
 * Connects page events and canvas geometry to a Dear ImGui options panel. Touches and mouse go
 * through pointer_, keys go straight into ImGui's IO state, and the returned bool tells the caller
 * whether the event is taken. Draw supplies display size, scale and elapsed time between
 * StartFrame and FinishFrame. Layout and pointer positions stay in CSS pixels, with the pixel
 * ratio given to ImGui as the framebuffer scale.
 */
#include "platform/backends/web/WebDebugPanel.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <array>
#include <utility>

#include <imgui.h>

#include "platform/backends/sdl_gl/ImGuiOptionsPanel.h"
#include "platform/backends/sdl_gl/ImGuiPanelPointer.h"
#include "platform/backends/web/WebCanvas.h"
#include "platform/backends/web/WebDensity.h"

namespace Platform {

namespace {

constexpr float kReferencePointsPerInch = 96.0f;

// The keys a field being edited needs, by KeyboardEvent.code; their index is the one given to
// Dear ImGui's key map.
constexpr std::array<std::pair<std::string_view, ImGuiKey_>, 12> kEditingKeys{{
    {"Tab", ImGuiKey_Tab},
    {"ArrowLeft", ImGuiKey_LeftArrow},
    {"ArrowRight", ImGuiKey_RightArrow},
    {"ArrowUp", ImGuiKey_UpArrow},
    {"ArrowDown", ImGuiKey_DownArrow},
    {"Home", ImGuiKey_Home},
    {"End", ImGuiKey_End},
    {"Delete", ImGuiKey_Delete},
    {"Backspace", ImGuiKey_Backspace},
    {"Enter", ImGuiKey_Enter},
    {"NumpadEnter", ImGuiKey_KeyPadEnter},
    {"Escape", ImGuiKey_Escape},
}};

// Dividing by the ratio leaves the points in one CSS inch. A touch screen at ratio 3 has 480 / 3 =
// 160, so the scale is 160 / 96, about 1.67; a desktop's 96 gives 1. The result never goes below
// 1.
float ScaleFromDensity(double pixelRatio) {
    const double pointsPerInch = WebDensity::DotsPerInch(pixelRatio) / pixelRatio;
    return std::max(1.0f, static_cast<float>(pointsPerInch) / kReferencePointsPerInch);
}

// One character typed (KeyboardEvent.key holds a name such as "Enter" for the other keys).
bool IsOneCharacter(std::string_view text) {
    // Counts UTF-8 characters by skipping continuation bytes (10xxxxxx): a two-byte accented
    // letter counts as one, "Enter" as five and an empty text as zero.
    const auto leading = std::count_if(text.begin(), text.end(),
                                       [](char c) { return (static_cast<unsigned char>(c) & 0xC0u) != 0x80u; });
    return leading == 1;
}

} // namespace

WebDebugPanel::WebDebugPanel(Engine& engine, const WebCanvas& canvas, ImGuiDebugPanelOptions options)
    : canvas_(canvas) {
    const double ratio = canvas.PixelRatio();
    // The order matters: pointer_ is built on *panel_, and SetUpKeyMap writes to ImGui's IO, which
    // needs a current context.
    panel_ = std::make_unique<ImGuiOptionsPanel>(engine, options, ScaleFromDensity(ratio), static_cast<float>(ratio));
    pointer_ = std::make_unique<ImGuiPanelPointer>(*panel_);
    SetUpKeyMap();
    // Starts the clock here, so the first Draw measures from construction and not from zero.
    lastDrawMs_ = emscripten_get_now();
}

WebDebugPanel::~WebDebugPanel() {
    // The pointer goes first because it was built on the panel.
    pointer_.reset();
    panel_.reset();
}

void WebDebugPanel::SetUpKeyMap() {
    ImGuiIO& io = ImGui::GetIO();
    io.BackendPlatformName = "tossmark_web";
    // FeedKey must use the same indices: "Delete" is entry 7, so KeyMap[ImGuiKey_Delete] is 7 and
    // its presses set KeysDown[7].
    for (std::size_t index = 0; index < kEditingKeys.size(); ++index)
        io.KeyMap[kEditingKeys[index].second] = static_cast<int>(index);
}

bool WebDebugPanel::IsOpen() const { return panel_->IsOpen(); }

void WebDebugPanel::SetOpen(bool open) { panel_->SetOpen(open); }

Rect WebDebugPanel::PanelRect() const { return panel_->PanelRect(); }

std::optional<Rect> WebDebugPanel::ItemRect(const std::string& name) const { return panel_->ItemRect(name); }

bool WebDebugPanel::TakesPointer(Phase phase, std::optional<long> finger, const Vector2& cssPoint) {
    if (!finger) return TakesMouse(phase, cssPoint);
    // The browser's identifier alone tells touches apart here, so the first part of the key is a
    // constant 0.
    const ImGuiPanelPointer::FingerKey key{0, *finger};
    switch (phase) {
        case Phase::Down:
            return pointer_->FingerDown(key, cssPoint);
        case Phase::Move:
            return pointer_->FingerMoved(key, cssPoint);
        case Phase::Up:
            return pointer_->FingerUp(key, cssPoint);
    }
    return false;
}

bool WebDebugPanel::TakesMouse(Phase phase, const Vector2& cssPoint) {
    switch (phase) {
        case Phase::Down:
            return pointer_->MouseDown(cssPoint);
        case Phase::Move:
            return pointer_->MouseMoved(cssPoint);
        case Phase::Up:
            return pointer_->MouseUp(cssPoint);
    }
    return false;
}

bool WebDebugPanel::TakesKey(bool down, std::string_view code, std::string_view text, bool repeat) {
    // ImGui::GetIO in FeedKey returns the IO of whichever context is current, so the panel's own
    // has to be selected first.
    panel_->MakeCurrent();
    if (code == "F1") {
        // Without the repeat test, holding the key would flip the panel open and closed.
        if (down && !repeat) panel_->Toggle();
        return false;
    }
    return FeedKey(down, code, text);
}

bool WebDebugPanel::FeedKey(bool down, std::string_view code, std::string_view text) {
    ImGuiIO& io = ImGui::GetIO();
    // Key states always, so none sticks when it is released while the panel is closed; text only
    // while open, where a field may take it.
    const auto editing = std::find_if(kEditingKeys.begin(), kEditingKeys.end(),
                                      [code](const auto& entry) { return entry.first == code; });
    if (editing != kEditingKeys.end()) io.KeysDown[editing - kEditingKeys.begin()] = down;
    if (!panel_->IsOpen()) return false;
    if (down && editing == kEditingKeys.end() && IsOneCharacter(text) && io.WantTextInput) {
        // The temporary string supplies the terminating zero that a string_view does not promise.
        io.AddInputCharactersUTF8(std::string(text).c_str());
        return true;
    }
    return io.WantCaptureKeyboard;
}

void WebDebugPanel::Draw() {
    const double now = emscripten_get_now();
    const double elapsedMs = now - lastDrawMs_;
    // Advances even while the panel is closed, so the first frame after opening does not count the
    // whole closed time.
    lastDrawMs_ = now;
    if (!panel_->StartFrame()) return;
    ImGuiIO& io = ImGui::GetIO();
    const ScreenMetrics drawable = canvas_.DrawableSize();
    const auto ratio = static_cast<float>(canvas_.PixelRatio());
    // Converts back to CSS pixels, the space pointer positions arrive in: 1170 by 2532 at ratio 3
    // is 390 by 844.
    io.DisplaySize = ImVec2(static_cast<float>(drawable.width) / ratio, static_cast<float>(drawable.height) / ratio);
    io.DisplayFramebufferScale = ImVec2(ratio, ratio);
    // ImGui needs a positive time step. Two draws at the same instant count as 0.0001 s, and a
    // page that slept for 10 s counts as 0.25 s.
    io.DeltaTime = static_cast<float>(std::clamp(elapsedMs / 1000.0, 1.0e-4, 0.25));
    panel_->FinishFrame();
}

} // namespace Platform
