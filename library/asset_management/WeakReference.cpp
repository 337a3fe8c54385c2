/*
 * Shortens a bundle path to its bare name, dropping only the last extension: "Maps/a.b.json" gives
 * "a.b".
 */
#include "library/asset_management/WeakReference.h"

#include <filesystem>

namespace Vornkit::Assembly::AssetManagement {

std::string WeakReference::ToString() const { return std::filesystem::path(path).stem().string(); }

} // namespace Vornkit::Assembly::AssetManagement
