#pragma once

#include <memory>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/net/WebClient.h"
#include "platform/net/WebRequest.h"
#include "platform/net/WebResponse.h"
#include "platform/net/detail/WebTransferState.h"

namespace Platform::detail {

// One request in flight, as both clients keep it: the request, its callback and owner, what its
// handles share and the response so far. Each client derives its own transfer, holding its way
// of moving the bytes (libcurl's handles, the browser's fetch), and makes it in NewTransfer.
struct WebTransfer {
    WebTransfer(WebRequest request_, WebCallback callback_)
        : request(std::move(request_)), callback(std::move(callback_)) {
        response.url = request.url;
    }
    virtual ~WebTransfer() = default;
    WebTransfer(const WebTransfer&) = delete;
    WebTransfer& operator=(const WebTransfer&) = delete;

    // Cancelled through a handle, or tied to an owner that is gone: its callback must never run.
    bool Abandoned() const { return state->cancelled || (hasOwner && !owner); }

    WebRequest request;
    WebCallback callback;
    bool hasOwner = false;
    Ref<Object> owner;
    std::shared_ptr<WebTransferState> state = std::make_shared<WebTransferState>();
    WebResponse response;
};

} // namespace Platform::detail
