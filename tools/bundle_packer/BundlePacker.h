#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace Tools {

// One file of a folder as a bundle entry.
struct BundleFile {
    // Path relative to the folder, '/' between elements: the asset's name in the bundle.
    std::string name;
    std::filesystem::path source;
};

// Packs a folder into an asset bundle (see platform/assets/AssetBundle.h for reading one).
//
// The bundle is a zip archive holding every regular file below the folder, stored uncompressed,
// named by its path relative to the folder, in byte-wise order of those names (the bundle's
// order). The output is the same bytes for the same folder contents (fixed time stamps).
class BundlePacker {
public:
    // The folder's files in the bundle's order. Throws std::runtime_error naming the file for a
    // symbolic link, a file that is neither regular nor a folder, or a name a bundle refuses
    // (backslash, ':', control bytes; see platform/assets/AssetName.h).
    static std::vector<BundleFile> Collect(const std::filesystem::path& folder);

    // Writes the bundle of `folder` to `output` (through a temporary file beside it, renamed at the
    // end, so a failed run leaves no half bundle). Returns how many files were packed. Throws
    // std::runtime_error naming the path on failure, or when `output` lies inside `folder`.
    static std::size_t Pack(const std::filesystem::path& folder, const std::filesystem::path& output);
};

} // namespace Tools
