/*
 * Reads the starting balance straight into the live one, so a later read can replace the current
 * balance.
 */
#include "library/currency/InMemoryCurrencyController.h"

#include "platform/core/FieldReader.h"

namespace Vornkit::Assembly::Currency {

void InMemoryCurrencyController::ReadFields(Platform::FieldReader& fields) { fields("startingCurrency", currency_); }

} // namespace Vornkit::Assembly::Currency
