#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/math/Vector.h"

namespace Platform {

class ImGuiOptionsPanel;

// Which pointer events are the debug panel's, and the one pointer Dear ImGui follows, for any
// platform: the window's and the page's panels translate their mouse and finger events into these
// calls (positions in the panel's points, from the top left).
//
// While the panel is open a press or finger that starts on it is its own, and so is everything that
// pointer does until it is lifted, so the game never sees half a touch; a pointer that started
// elsewhere stays the game's. A third finger down toggles the panel (the gesture's fingers are
// the game's too). Dear ImGui follows the mouse, or the first finger down while no mouse button
// is held.
class ImGuiPanelPointer {
public:
    // A finger: the platform's device and finger ids.
    struct FingerKey {
        std::int64_t device = 0;
        std::int64_t finger = 0;
        bool operator==(const FingerKey&) const = default;
    };

    // `panel` must outlive this.
    explicit ImGuiPanelPointer(ImGuiOptionsPanel& panel);

    // The main mouse button; each returns true when the event is the panel's.
    bool MouseDown(const Vector2& point);
    bool MouseMoved(const Vector2& point);
    bool MouseUp(const Vector2& point);
    // The press of the mouse being held is the panel's.
    bool MouseCaptured() const { return mouseCaptured_; }

    bool FingerDown(const FingerKey& key, const Vector2& point);
    bool FingerMoved(const FingerKey& key, const Vector2& point);
    // A lifted or cancelled finger.
    bool FingerUp(const FingerKey& key, const Vector2& point);
    // Some finger down now is the panel's.
    bool HoldsFingers() const { return !capturedFingers_.empty(); }

private:
    bool IsCaptured(const FingerKey& key) const;

    ImGuiOptionsPanel& panel_;
    bool mouseCaptured_ = false;
    std::optional<FingerKey> primaryFinger_;
    std::vector<FingerKey> fingersDown_;
    std::vector<FingerKey> capturedFingers_;
};

} // namespace Platform
