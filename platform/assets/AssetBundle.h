#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

namespace detail {
class PhysfsArchive;
}

// An open asset bundle: a zip archive from the application's data folder, read through PhysicsFS.
// Made by AssetBundleLoader (asynchronously) or AssetBundle::Open; shared_ptr-owned.
//
// Asset names are the archive's file paths ("Levels/Level_03.json"). The bundle's order is the
// byte-wise order of those names: the order the bundle packer writes its entries in, and the
// order AssetNames() gives for any zip, however it was made. Entries that PhysicsFS cannot reach
// (such as "../x") or whose names are refused (see AssetName.h) are not listed.
//
// Loads read the entry from the archive at once (bundles store their entries uncompressed, so a
// load is a seek and a read). Use from the main thread.
class AssetBundle {
public:
    // Opens `bundlePath` (relative to `dataFolder`, e.g. "Bundles/levels.bundle") now, on this
    // thread. Throws AssetError naming the path when the name is refused, the file is missing,
    // lies outside the data folder (through a link) or is not a readable zip archive.
    static std::shared_ptr<AssetBundle> Open(const std::filesystem::path& dataFolder, const std::string& bundlePath);

    ~AssetBundle();
    AssetBundle(const AssetBundle&) = delete;
    AssetBundle& operator=(const AssetBundle&) = delete;

    // The path it was opened with, relative to the data folder.
    const std::string& Path() const { return path_; }
    // The file name without folder and extension ("levels" for "Bundles/levels.bundle").
    std::string Name() const;

    // The asset names in the bundle's order. Still listed after Unload.
    const std::vector<std::string>& AssetNames() const { return names_; }
    bool Contains(std::string_view assetName) const;

    // The largest asset a bundle may hold, uncompressed: a bundle is outside input, and a small
    // deflated entry could otherwise ask for gigabytes.
    static constexpr std::uint64_t kMaxAssetBytes = 64ull << 20;

    // Reads an asset. Throws AssetError naming the bundle and the asset when the name is refused,
    // the bundle has no such asset, the bundle is unloaded, the entry is larger than
    // kMaxAssetBytes (checked before reading) or cannot be read.
    std::vector<std::byte> LoadBytes(std::string_view assetName) const;
    std::string LoadText(std::string_view assetName) const;
    // Also throws JsonError naming the bundle and asset when the text is not JSON (nesting is
    // capped as for every outside JSON).
    nlohmann::json LoadJson(std::string_view assetName) const;

    // By type: std::vector<std::byte>, std::string or nlohmann::json, as the Load* above.
    template <typename T>
    T Load(std::string_view assetName) const;

    // Releases the archive. What was loaded before stays valid; later loads throw. Idempotent.
    void Unload();
    bool IsLoaded() const { return archive_ != nullptr; }

private:
    AssetBundle(std::string path, std::unique_ptr<detail::PhysfsArchive> archive);
    std::string Describe(std::string_view assetName) const;

    std::string path_;
    std::unique_ptr<detail::PhysfsArchive> archive_;
    std::vector<std::string> names_;
};

template <>
std::vector<std::byte> AssetBundle::Load<std::vector<std::byte>>(std::string_view assetName) const;
template <>
std::string AssetBundle::Load<std::string>(std::string_view assetName) const;
template <>
nlohmann::json AssetBundle::Load<nlohmann::json>(std::string_view assetName) const;

} // namespace Platform
