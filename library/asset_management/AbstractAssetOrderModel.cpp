/*
 * Fills the ordered list of asset references, either from stored fields or by filtering a bundle's
 * JSON assets.
 */
#include "library/asset_management/AbstractAssetOrderModel.h"

#include <nlohmann/json.hpp>

#include "platform/assets/AssetBundle.h"
#include "platform/core/FieldReader.h"

namespace Vornkit::Assembly::AssetManagement {

void AbstractAssetOrderModel::ReadFields(Platform::FieldReader& fields) { fields("names", names_); }

void AbstractAssetOrderModel::ListAssetsOf(const Platform::AssetBundle& bundle) {
    std::vector<WeakReference> listed;
    for (const std::string& name : bundle.AssetNames()) {
        if (!name.ends_with(".json")) continue;
        if (ShouldIncludeAsset(name, bundle.LoadJson(name))) listed.push_back(WeakReference{name});
    }
    // Replaced only after the loop, so a throw while reading leaves the old list intact.
    names_ = std::move(listed);
}

} // namespace Vornkit::Assembly::AssetManagement
