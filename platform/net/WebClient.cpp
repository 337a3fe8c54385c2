// What both web clients share: starting requests, the frame's poll, dropping cancelled requests
// and running callbacks. How the bytes move is each client's own (WebClientCurl.cpp natively,
// WebClientFetch.cpp in the browser).
#include "platform/net/WebClient.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/core/Log.h"
#include "platform/net/detail/WebTransfer.h"

namespace Platform {

WebRequestHandle WebClient::Get(WebRequest request, WebCallback callback) {
    return Begin(NewTransfer(std::move(request), std::move(callback)));
}

WebRequestHandle WebClient::Get(WebRequest request, Ref<Object> owner, WebCallback callback) {
    auto transfer = NewTransfer(std::move(request), std::move(callback));
    transfer->hasOwner = true;
    transfer->owner = owner;
    return Begin(std::move(transfer));
}

WebRequestHandle WebClient::Begin(std::unique_ptr<detail::WebTransfer> transfer) {
    WebRequestHandle handle(transfer->state);
    Start(std::move(transfer));
    return handle;
}

void WebClient::Poll() {
    if (polling_) return; // a callback polled; its own frame's poll is still running
    if (transfers_.empty() && finished_.empty()) return;
    polling_ = true;
    DropCancelled();
    if (!transfers_.empty()) Advance();
    RunCallbacks();
    polling_ = false;
}

void WebClient::DropCancelled() {
    const auto abandoned = [this](std::unique_ptr<detail::WebTransfer>& transfer) {
        if (!transfer->Abandoned()) return false;
        // The predicate detaches while the transfer is still alive; the erase below then destroys
        // it.
        Detach(*transfer);
        return true;
    };
    transfers_.erase(std::remove_if(transfers_.begin(), transfers_.end(), abandoned), transfers_.end());
}

void WebClient::RunCallbacks() {
    // Requests finished by a callback's own Get wait for the next frame.
    dispatching_.swap(finished_);
    // A callback may call Get here: that adds to transfers_ or finished_, never to the list being
    // walked.
    for (auto& transfer : dispatching_) {
        // Checked again at this point because an earlier callback in the same loop may have
        // cancelled this request or destroyed its owner.
        if (transfer->Abandoned() || !transfer->callback) continue;
        // Once started, the callback counts as run: cancelling from inside it does nothing.
        const WebCallback callback = std::move(transfer->callback);
        try {
            callback(transfer->response);
        } catch (const std::exception& error) {
            Log::Current().Error("WebClient: the completion callback of GET " + transfer->request.url +
                                 " threw: " + error.what());
        }
    }
    // Destroys the transfers and with them their shared states, so their handles stop being
    // pending. The vector keeps its capacity for the next swap.
    dispatching_.clear();
}

void WebClient::DetachAll() {
    for (auto& transfer : transfers_) Detach(*transfer);
    transfers_.clear();
    finished_.clear();
    dispatching_.clear();
}

} // namespace Platform
