#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/backends/sdl_gl/ImGuiDebugPanelOptions.h"
#include "platform/backends/web/IWebInputFilter.h"
#include "platform/math/Rect.h"

namespace Platform {

class Engine;
class ImGuiOptionsPanel;
class ImGuiPanelPointer;
class WebCanvas;

// The testers' panel over the game in the page: ImGuiOptionsPanel fed with the page's events and
// drawn with WebGL 2 over the game's frame.
//
// F1 or a three-finger touch opens and closes it (F1 still reaches the game). While open it takes
// the touches and mouse presses that start on it, and what they do until lifted (see
// ImGuiPanelPointer); keys go to it only while it wants them (a field being edited). Install it
// as the touch source's filter. Make it with the canvas's context current, after the canvas is
// open; it must go before the canvas and the engine. One panel per page.
class WebDebugPanel final : public IWebInputFilter {
public:
    WebDebugPanel(Engine& engine, const WebCanvas& canvas, ImGuiDebugPanelOptions options = {});
    ~WebDebugPanel() override;
    WebDebugPanel(const WebDebugPanel&) = delete;
    WebDebugPanel& operator=(const WebDebugPanel&) = delete;

    bool TakesPointer(Phase phase, std::optional<long> finger, const Vector2& cssPoint) override;
    bool TakesKey(bool down, std::string_view code, std::string_view text, bool repeat) override;

    // Draws the panel over the frame just rendered when open (nothing at all when closed) and
    // applies what was edited in it.
    void Draw();

    bool IsOpen() const;
    void SetOpen(bool open);
    // The panel window in the last frame drawn, in CSS pixels from the canvas's top left; empty
    // when closed.
    Rect PanelRect() const;
    // Where option `name`'s editor or button was in the last frame drawn (same space); nullopt
    // when it was not drawn then.
    std::optional<Rect> ItemRect(const std::string& name) const;

private:
    void SetUpKeyMap();
    bool TakesMouse(Phase phase, const Vector2& cssPoint);
    bool FeedKey(bool down, std::string_view code, std::string_view text);

    const WebCanvas& canvas_;
    std::unique_ptr<ImGuiOptionsPanel> panel_;
    std::unique_ptr<ImGuiPanelPointer> pointer_;
    double lastDrawMs_ = 0.0;
};

} // namespace Platform
