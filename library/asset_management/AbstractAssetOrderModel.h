#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "library/asset_management/WeakReference.h"

namespace Platform {
class FieldReader;
class AssetBundle;
} // namespace Platform

namespace Vornkit::Assembly::AssetManagement {

// A data asset inside a bundle that lists the bundle's assets in the order the game wants them
// (one per level, say). In the bundle it is a JSON document: {"names": [{"path": "..."}, ...]}.
class AbstractAssetOrderModel {
public:
    virtual ~AbstractAssetOrderModel() = default;

    // Authoring: whether the data asset at `path` inside the bundle, with content `asset`, belongs
    // in the list.
    virtual bool ShouldIncludeAsset(const std::string& path, const nlohmann::json& asset) const = 0;

    // Authoring: replaces the list with the bundle's JSON data assets (names ending in ".json")
    // that ShouldIncludeAsset accepts, in the bundle's order. Throws what reading an asset throws.
    void ListAssetsOf(const Platform::AssetBundle& bundle);

    std::vector<WeakReference>& Names() { return names_; }
    const std::vector<WeakReference>& Names() const { return names_; }

    // Reads "names"; a derived model with fields of its own reads them after calling this.
    virtual void ReadFields(Platform::FieldReader& fields);

protected:
    std::vector<WeakReference> names_;
};

} // namespace Vornkit::Assembly::AssetManagement
