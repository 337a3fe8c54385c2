/*
 * Reads the order model once the bundle is open, then answers names and count from it. Because the
 * name list is overridden, the inherited loads by index walk the model's entries instead of the
 * bundle's own list.
 */
#include "library/asset_management/AbstractOrderedAssetProvider.h"

namespace Vornkit::Assembly::AssetManagement {

std::vector<std::string> AbstractOrderedAssetProvider::GetAllAssetNames() const {
    std::vector<std::string> names;
    if (!orderModel_) return names;
    names.reserve(orderModel_->Names().size());
    for (const WeakReference& entry : orderModel_->Names()) names.push_back(entry.path);
    return names;
}

int AbstractOrderedAssetProvider::Count() const {
    return orderModel_ ? static_cast<int>(orderModel_->Names().size()) : 0;
}

Platform::Promise<void> AbstractOrderedAssetProvider::OnLoaded() {
    const Platform::Ref<AbstractOrderedAssetProvider> self(this);
    return AbstractAssetProvider::OnLoaded().Then([self]() -> Platform::Promise<void> {
        // A model left from an earlier load counts as present too, so loading again after Unload
        // does not reread the order asset.
        if (!self || self->orderModel_) return Platform::Promise<void>::Resolved();
        auto model = self->LoadAssetWith<AbstractAssetOrderModel>(
            self->OrderAssetName(), [&self](const Platform::AssetBundle& bundle, const std::string& name) {
                std::shared_ptr<AbstractAssetOrderModel> read = self->NewOrderModel();
                ReadRecord(bundle, name, [&read](Platform::FieldReader& fields) { read->ReadFields(fields); });
                return read;
            });
        return model.Then([self](const std::shared_ptr<AbstractAssetOrderModel>& loaded) {
            // An order asset the bundle lacks arrives as null: the load still succeeds, with no
            // names and a count of 0.
            if (self) self->orderModel_ = loaded;
        });
    });
}

} // namespace Vornkit::Assembly::AssetManagement
