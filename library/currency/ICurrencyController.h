#pragma once

#include "platform/math/Vector.h"

namespace Vornkit::Assembly::Currency {

// Owns the player's balance.
class ICurrencyController {
public:
    virtual ~ICurrencyController() = default;
    virtual int Currency() const = 0;
    // One coin flies from a world position to the counter; the balance goes up by one at once.
    virtual void AwardBonusCurrency(const Platform::Vector3& position) = 0;
    virtual void AddCurrency(int amount, bool updateView) = 0;
    // No lower bound: the balance may become negative.
    virtual void RemoveCurrency(int amount, bool updateView) = 0;
};

} // namespace Vornkit::Assembly::Currency
