#pragma once

#include <exception>
#include <memory>
#include <string>

namespace Platform {

class AssetBundle;

// The outcome of opening a bundle, handed to its callback on the main thread: the bundle, or the
// failure (an AssetError naming the bundle path) as an exception ready to rethrow or to carry in
// a rejected promise.
struct AssetBundleResult {
    std::string path;
    std::shared_ptr<AssetBundle> bundle;
    std::exception_ptr error;

    bool Succeeded() const { return bundle != nullptr; }
    // The failure's message; empty on success.
    std::string ErrorMessage() const;
};

} // namespace Platform
