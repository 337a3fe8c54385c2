#pragma once

namespace Platform {

class Engine;
class WebStoreFolder;

// The page's life for the engine: hidden (another tab, the phone's home screen, the screen off:
// `visibilitychange`) or left (`pagehide`: a reload, a closed tab) raises the application pause,
// which flushes the store, and the store folder is written to IndexedDB at once, since a hidden
// page may be ended without another word. Shown again, the pause ends.
class WebPageLifecycle {
public:
    // Both must outlive this object.
    WebPageLifecycle(Engine& engine, WebStoreFolder& folder);
    ~WebPageLifecycle();
    WebPageLifecycle(const WebPageLifecycle&) = delete;
    WebPageLifecycle& operator=(const WebPageLifecycle&) = delete;

    // The browser's news, also callable by the page's script.
    void OnHidden();
    void OnShown();

private:
    Engine& engine_;
    WebStoreFolder& folder_;
};

} // namespace Platform
