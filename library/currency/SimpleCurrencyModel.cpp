/*
 * Builds a carrier whose stamp is read from the target once, at creation, so that an absolute set
 * on the receiver afterwards makes the carrier outdated.
 */
#include "library/currency/SimpleCurrencyModel.h"

#include "library/currency/ICoinTarget.h"
#include "library/currency/ICurrencyReceivable.h"

namespace Vornkit::Assembly::Currency {

SimpleCurrencyModel::SimpleCurrencyModel(int value, const ICoinTarget& target) : value_(value), stamp_(0) {
    if (const Platform::Ref<ICurrencyReceivable> receiver = target.CurrencyReceiver()) {
        stamp_ = receiver->CurrencyCreationStamp();
    }
}

} // namespace Vornkit::Assembly::Currency
