/*
 * Opens a zip bundle from the data folder and serves its entries by name. Open resolves and checks
 * the path, mounts the archive, and the constructor keeps a sorted list of the acceptable entry
 * names. Loads go through LoadBytes, which consults that list before it touches the archive; text
 * and JSON are built on top of it. The list outlives Unload, while the archive does not.
 */
#include "platform/assets/AssetBundle.h"

#include <algorithm>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/assets/AssetError.h"
#include "platform/assets/AssetName.h"
#include "platform/assets/detail/PhysfsArchive.h"
#include "platform/net/JsonParse.h"

namespace Platform {
namespace {

// The bundle file inside the data folder, resolved through links; throws when it is elsewhere.
std::filesystem::path ResolveBundleFile(const std::filesystem::path& dataFolder, const std::string& bundlePath) {
    CheckAssetName(bundlePath, "bundle");
    std::error_code error;
    // canonical follows links and fails when the file does not exist, so the containment test
    // below sees the real location.
    const std::filesystem::path file = std::filesystem::canonical(dataFolder / bundlePath, error);
    if (error) throw AssetError("Bundle " + bundlePath + " was not found in " + dataFolder.string());
    const std::filesystem::path root = std::filesystem::canonical(dataFolder, error);
    // The comparison goes by whole path components: a root of /srv/data does not match
    // /srv/data2/x, which a plain string prefix would. The file is inside when every root
    // component was matched. The error is tested too because a failed canonical returns an empty
    // root, which would match anything.
    const auto [rootEnd, fileAt] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
    if (error || rootEnd != root.end())
        throw AssetError("Refused bundle name " + QuotedAssetName(bundlePath) + ": it leads outside the data folder");
    if (!std::filesystem::is_regular_file(file)) throw AssetError("Bundle " + bundlePath + " is not a file");
    return file;
}

} // namespace

std::shared_ptr<AssetBundle> AssetBundle::Open(const std::filesystem::path& dataFolder, const std::string& bundlePath) {
    const std::filesystem::path file = ResolveBundleFile(dataFolder, bundlePath);
    std::unique_ptr<detail::PhysfsArchive> archive;
    try {
        archive = std::make_unique<detail::PhysfsArchive>(file);
    } catch (const std::runtime_error& error) {
        throw AssetError("Bundle " + bundlePath + " is not a readable archive: " + error.what());
    }
    // The constructor is private, so std::make_shared could not call it.
    return std::shared_ptr<AssetBundle>(new AssetBundle(bundlePath, std::move(archive)));
}

AssetBundle::AssetBundle(std::string path, std::unique_ptr<detail::PhysfsArchive> archive)
    : path_(std::move(path)), archive_(std::move(archive)) {
    // PhysicsFS already hides what it cannot open; this keeps the listing within our own rules.
    for (const std::string& entry : archive_->EntryNames())
        if (!AssetNameProblem(entry)) names_.push_back(entry);
    // Contains relies on this order for its binary search.
    std::sort(names_.begin(), names_.end());
}

AssetBundle::~AssetBundle() = default;

// Only the last extension is removed: "Bundles/a.b.bundle" gives "a.b".
std::string AssetBundle::Name() const { return std::filesystem::path(path_).stem().string(); }

bool AssetBundle::Contains(std::string_view assetName) const {
    return std::binary_search(names_.begin(), names_.end(), assetName);
}

// The archive check must come before the read, since Contains still answers true after Unload. An
// entry left out of the list at opening is refused here even though the archive holds it.
std::vector<std::byte> AssetBundle::LoadBytes(std::string_view assetName) const {
    CheckAssetName(assetName, "asset");
    if (!archive_) throw AssetError("Bundle " + path_ + " is unloaded: cannot load " + Describe(assetName));
    if (!Contains(assetName)) throw AssetError("Bundle " + path_ + " has no asset " + QuotedAssetName(assetName));
    try {
        return archive_->Read(std::string(assetName), kMaxAssetBytes);
    } catch (const std::runtime_error& error) {
        throw AssetError("Cannot read " + Describe(assetName) + ": " + error.what());
    }
}

std::string AssetBundle::LoadText(std::string_view assetName) const {
    const std::vector<std::byte> bytes = LoadBytes(assetName);
    // The bytes are taken over as they are, with no change of encoding or line ends.
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

nlohmann::json AssetBundle::LoadJson(std::string_view assetName) const {
    return ParseJson(LoadText(assetName), Describe(assetName));
}

// Load has no general definition, so a type other than these three compiles but fails to link.
template <>
std::vector<std::byte> AssetBundle::Load<std::vector<std::byte>>(std::string_view assetName) const {
    return LoadBytes(assetName);
}
template <>
std::string AssetBundle::Load<std::string>(std::string_view assetName) const {
    return LoadText(assetName);
}
template <>
nlohmann::json AssetBundle::Load<nlohmann::json>(std::string_view assetName) const {
    return LoadJson(assetName);
}

void AssetBundle::Unload() { archive_.reset(); }

std::string AssetBundle::Describe(std::string_view assetName) const {
    return "asset " + QuotedAssetName(assetName) + " of bundle " + path_;
}

} // namespace Platform
