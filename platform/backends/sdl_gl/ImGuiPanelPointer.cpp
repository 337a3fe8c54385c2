/*
 * Sorts mouse and finger events between the panel and the game while steering the one pointer Dear
 * ImGui reads. Ownership is decided at the press and kept until the lift, by a flag for the mouse
 * and a key list for fingers. Separately, at most one finger drives the shared pointer, and while
 * one does, mouse events leave that pointer alone.
 */
#include "platform/backends/sdl_gl/ImGuiPanelPointer.h"

#include <algorithm>

#include "platform/backends/sdl_gl/ImGuiOptionsPanel.h"

namespace Platform {

namespace {

constexpr std::size_t kFingersForToggle = 3;

} // namespace

ImGuiPanelPointer::ImGuiPanelPointer(ImGuiOptionsPanel& panel) : panel_(panel) {
    fingersDown_.reserve(10);
    capturedFingers_.reserve(10);
}

bool ImGuiPanelPointer::MouseDown(const Vector2& point) {
    mouseCaptured_ = panel_.FallsOnPanel(point);
    if (!primaryFinger_) panel_.GetPointer() = {point, true, true};
    return mouseCaptured_;
}

bool ImGuiPanelPointer::MouseMoved(const Vector2& point) {
    if (!primaryFinger_) panel_.GetPointer().position = point;
    return mouseCaptured_;
}

bool ImGuiPanelPointer::MouseUp(const Vector2& point) {
    // Read before it is cleared, so the release goes to the same side as the press.
    const bool captured = mouseCaptured_;
    mouseCaptured_ = false;
    if (!primaryFinger_) {
        panel_.GetPointer().position = point;
        panel_.GetPointer().down = false;
    }
    return captured;
}

bool ImGuiPanelPointer::IsCaptured(const FingerKey& key) const {
    return std::find(capturedFingers_.begin(), capturedFingers_.end(), key) != capturedFingers_.end();
}

bool ImGuiPanelPointer::FingerDown(const FingerKey& key, const Vector2& point) {
    const bool onPanel = panel_.FallsOnPanel(point);
    const bool wasCaptured = IsCaptured(key);
    if (std::find(fingersDown_.begin(), fingersDown_.end(), key) == fingersDown_.end()) fingersDown_.push_back(key);
    ImGuiOptionsPanel::Pointer& pointer = panel_.GetPointer();
    // A finger that lands while the pointer is already down does not become primary, though it can
    // still be captured.
    if (!primaryFinger_ && !pointer.down) {
        primaryFinger_ = key;
        pointer = {point, true, true};
    }
    if (onPanel && !wasCaptured) capturedFingers_.push_back(key);
    // Equality keeps a fourth finger from toggling again. onPanel was taken before this, so the
    // third finger is judged by the panel as it stood when it landed.
    if (fingersDown_.size() == kFingersForToggle) panel_.Toggle();
    return onPanel || wasCaptured;
}

bool ImGuiPanelPointer::FingerMoved(const FingerKey& key, const Vector2& point) {
    if (primaryFinger_ == key) panel_.GetPointer().position = point;
    return IsCaptured(key);
}

bool ImGuiPanelPointer::FingerUp(const FingerKey& key, const Vector2& point) {
    const bool wasCaptured = IsCaptured(key);
    std::erase(fingersDown_, key);
    if (primaryFinger_ == key) {
        panel_.GetPointer().position = point;
        panel_.GetPointer().down = false;
        // Fingers still down are not promoted; the next FingerDown can claim the pointer.
        primaryFinger_.reset();
    }
    std::erase(capturedFingers_, key);
    return wasCaptured;
}

} // namespace Platform
