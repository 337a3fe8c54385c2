/*
 * Maps data keys onto the tuning members of a coin flight. The key strings belong to the data
 * format, so data written with an old key no longer reaches its member once the key is renamed
 * here.
 */
#include "library/currency/CurrencySettings.h"

#include "platform/core/FieldReader.h"

namespace Vornkit::Assembly::Currency {

void CurrencySettings::ReadFields(Platform::FieldReader& fields) {
    fields("currencyUiTemplate", currencyUiTemplate)("spawnOffset", spawnOffset)(
        "rotateOutDuration", rotateOutDuration)("scaleDuration", scaleDuration)("moveDuration", moveDuration);
}

} // namespace Vornkit::Assembly::Currency
