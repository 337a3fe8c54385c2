/*
 * Reads an asset reference's path and derives its short text form: "levels/one.json" gives "one".
 */
#include "library/asset_management/WeakReference.h"

#include <filesystem>

#include "platform/core/FieldReader.h"

namespace Vornkit::Assembly::AssetManagement {

void WeakReference::ReadFields(Platform::FieldReader& fields) { fields("path", path); }

// Only the last extension is dropped: "a.b.json" gives "a.b".
std::string WeakReference::ToString() const { return std::filesystem::path(path).stem().string(); }

} // namespace Vornkit::Assembly::AssetManagement
