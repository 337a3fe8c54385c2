/*
 * A handle holds only a weak reference to the state, so it never keeps a finished transfer alive.
 */
#include "platform/net/WebRequestHandle.h"

#include "platform/net/detail/WebTransferState.h"

namespace Platform {

bool WebRequestHandle::IsPending() const {
    const auto state = state_.lock();
    return state && !state->cancelled;
}

void WebRequestHandle::Cancel() {
    if (const auto state = state_.lock()) state->cancelled = true;
}

} // namespace Platform
