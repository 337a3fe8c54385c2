#include "platform/backends/web/WebPageLifecycle.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include "platform/backends/web/WebStoreFolder.h"
#include "platform/core/Engine.h"

extern "C" EMSCRIPTEN_KEEPALIVE void tossmark_page_left(Platform::WebPageLifecycle* lifecycle) {
    lifecycle->OnHidden();
}

namespace Platform {
namespace {

EM_BOOL VisibilityCallback(int, const EmscriptenVisibilityChangeEvent* event, void* user) {
    auto* lifecycle = static_cast<WebPageLifecycle*>(user);
    if (event->hidden)
        lifecycle->OnHidden();
    else
        lifecycle->OnShown();
    return EM_FALSE;
}

} // namespace

WebPageLifecycle::WebPageLifecycle(Engine& engine, WebStoreFolder& folder) : engine_(engine), folder_(folder) {
    emscripten_set_visibilitychange_callback(this, EM_FALSE, VisibilityCallback);
    // emscripten's HTML5 API has no pagehide; the listener is the page's for as long as this lives.
    EM_ASM(
        {
            Module.tossmarkPageLeft = function() { _tossmark_page_left($0); };
            window.addEventListener("pagehide", Module.tossmarkPageLeft);
        },
        this);
}

WebPageLifecycle::~WebPageLifecycle() {
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
    EM_ASM({
        window.removeEventListener("pagehide", Module.tossmarkPageLeft);
        delete Module.tossmarkPageLeft;
    });
}

void WebPageLifecycle::OnHidden() {
    // The pause flushes the store into the folder; then the folder goes to IndexedDB.
    engine_.NotifyApplicationPause(true);
    folder_.WriteNow();
}

void WebPageLifecycle::OnShown() { engine_.NotifyApplicationPause(false); }

} // namespace Platform
