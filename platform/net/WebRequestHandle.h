#pragma once

#include <memory>

namespace Platform {

namespace detail {
struct WebTransferState;
}

// Refers to one request started by WebClient::Get. Copies refer to the same request. A
// default-made handle, or one whose request has completed, been cancelled or outlived its
// client, is not pending and cancelling it does nothing.
class WebRequestHandle {
public:
    WebRequestHandle() = default;
    explicit WebRequestHandle(std::weak_ptr<detail::WebTransferState> state) : state_(std::move(state)) {}

    // True until the completion callback has run or the request was cancelled.
    bool IsPending() const;
    // Aborts the transfer; its callback never runs. Main thread only.
    void Cancel();

private:
    std::weak_ptr<detail::WebTransferState> state_;
};

} // namespace Platform
