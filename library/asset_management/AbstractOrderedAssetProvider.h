#pragma once

#include <memory>
#include <string>
#include <vector>

#include "library/asset_management/AbstractAssetOrderModel.h"
#include "library/asset_management/AbstractAssetProvider.h"

namespace Vornkit::Assembly::AssetManagement {

// A provider whose bundle carries its own order: an order model asset inside the bundle lists
// the assets in the order the game wants them, and the positional loads follow that list.
// Once the bundle is loaded, the model is read from the asset named OrderAssetName() (unless one
// was set beforehand), and only then does Load's promise resolve.
class AbstractOrderedAssetProvider : public AbstractAssetProvider {
public:
    // The path of every entry of the order model, in the model's order; empty without a model.
    std::vector<std::string> GetAllAssetNames() const override;

    // The number of entries of the order model; 0 without a model.
    int Count() const;

    const std::shared_ptr<AbstractAssetOrderModel>& OrderModel() const { return orderModel_; }
    // A model set here (in place of the bundle's) is kept: loading does not replace it.
    void SetOrderModel(std::shared_ptr<AbstractAssetOrderModel> model) { orderModel_ = std::move(model); }

protected:
    // The name of the order model asset inside the bundle ("order.json").
    virtual std::string OrderAssetName() const = 0;
    // A new, empty model of the subclass's model type, which the order asset is read into.
    virtual std::shared_ptr<AbstractAssetOrderModel> NewOrderModel() const = 0;

    Platform::Promise<void> OnLoaded() override;

private:
    std::shared_ptr<AbstractAssetOrderModel> orderModel_;
};

} // namespace Vornkit::Assembly::AssetManagement
