#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/net/WebRequest.h"
#include "platform/net/WebRequestHandle.h"
#include "platform/net/WebResponse.h"

namespace Platform {

namespace detail {
class CurlGlobal;
struct WebTransfer;
} // namespace detail

using WebCallback = std::function<void(const WebResponse&)>;

// HTTP GET requests that run while the game goes on. Every engine has one (PlatformSystems makes
// it): engine.GetSystem<WebClient>(), then start requests with Get.
//
// How it runs: one libcurl multi handle, driven from the main thread at the start of every frame
// (the input phase). libcurl does the sockets without blocking and resolves names on its own
// threads, so no worker thread of ours is involved and every callback runs on the main thread,
// inside Engine::Frame. A frame with no request in flight costs a branch and allocates nothing.
//
// Security: HTTPS always verifies the server's certificate chain and host name; only http and
// https are allowed, for redirects too.
class WebClient final : public EngineSystem {
public:
    WebClient();
    ~WebClient() override;
    WebClient(const WebClient&) = delete;
    WebClient& operator=(const WebClient&) = delete;

    // Starts a GET. The callback runs exactly once, on the main thread during a later frame, with
    // the response or the failure (a bad URL fails the same way, never at this call) — unless
    // the request is cancelled through the handle or the client is destroyed first.
    WebRequestHandle Get(WebRequest request, WebCallback callback);
    // As above, tied to an owner: once the owner is destroyed (or when it is already gone) the
    // request is cancelled and its callback never runs.
    WebRequestHandle Get(WebRequest request, Ref<Object> owner, WebCallback callback);

    // Requests started and not yet completed or swept after a cancel.
    std::size_t PendingCount() const { return transfers_.size(); }

    // Advances every transfer and runs the callbacks of those that finished. The engine calls it
    // once a frame; code without an engine may call it itself.
    void Poll();

    void OnInputPhase() override { Poll(); }

private:
    // Each client's own part (WebClientCurl.cpp, WebClientFetch.cpp).
    static std::unique_ptr<detail::WebTransfer> NewTransfer(WebRequest request, WebCallback callback);
    // Sets the transfer going, or finishes it at once with its failure (its callback still waits
    // for a later frame).
    void Start(std::unique_ptr<detail::WebTransfer> transfer);
    // Moves the bytes of the transfers in flight and moves those that finished to finished_.
    void Advance();
    // Stops the transfer's traffic; its callback will not run.
    void Detach(detail::WebTransfer& transfer);

    // Shared by both clients (WebClient.cpp).
    WebRequestHandle Begin(std::unique_ptr<detail::WebTransfer> transfer);
    void DropCancelled();
    void RunCallbacks();
    void DetachAll();

    std::unique_ptr<detail::CurlGlobal> curlGlobal_;
    // libcurl's CURLM (a void type), kept opaque so this header needs no libcurl.
    [[maybe_unused]] void* multi_ = nullptr; // unused by the browser fetch client
    std::vector<std::unique_ptr<detail::WebTransfer>> transfers_;
    // Finished transfers waiting for their callbacks, and those whose callbacks run now. Members,
    // so that frames reuse their storage.
    std::vector<std::unique_ptr<detail::WebTransfer>> finished_;
    std::vector<std::unique_ptr<detail::WebTransfer>> dispatching_;
    bool polling_ = false;
};

} // namespace Platform
