/*
 * Locks the weakly held state for each call, so a kept handle does not prolong an open; cancelling
 * just sets a flag that the loader reads when it polls.
 */
#include "platform/assets/AssetBundleRequestHandle.h"

#include "platform/assets/detail/BundleOpenState.h"

namespace Platform {

bool AssetBundleRequestHandle::IsPending() const {
    const auto state = state_.lock();
    return state && !state->cancelled;
}

void AssetBundleRequestHandle::Cancel() {
    if (const auto state = state_.lock()) state->cancelled = true;
}

} // namespace Platform
