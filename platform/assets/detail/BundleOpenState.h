#pragma once

namespace Platform::detail {

// What an AssetBundleRequestHandle shares with its pending open; lives as long as the open.
struct BundleOpenState {
    bool cancelled = false;
};

} // namespace Platform::detail
