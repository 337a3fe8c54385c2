#pragma once

#include <memory>

namespace Platform {

namespace detail {
struct BundleOpenState;
}

// Refers to one open started by AssetBundleLoader::Open. A default-made handle, or one whose open
// has called back, been cancelled or outlived its loader, is not pending and cancelling it does
// nothing.
class AssetBundleRequestHandle {
public:
    AssetBundleRequestHandle() = default;
    explicit AssetBundleRequestHandle(std::weak_ptr<detail::BundleOpenState> state) : state_(std::move(state)) {}

    // True until the callback has run or the open was cancelled.
    bool IsPending() const;
    // Its callback never runs; a bundle opened meanwhile is closed again. Main thread only.
    void Cancel();

private:
    std::weak_ptr<detail::BundleOpenState> state_;
};

} // namespace Platform
