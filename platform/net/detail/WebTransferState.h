#pragma once

namespace Platform::detail {

// What a WebRequestHandle shares with its transfer; lives exactly as long as the transfer.
struct WebTransferState {
    bool cancelled = false;
};

} // namespace Platform::detail
