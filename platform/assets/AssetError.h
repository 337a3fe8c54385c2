#pragma once

#include <stdexcept>

namespace Platform {

// A bundle or asset that could not be opened or read: refused name, missing file, damaged archive,
// unloaded bundle. The message names the bundle and, where there is one, the asset.
class AssetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace Platform
