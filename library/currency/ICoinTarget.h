#pragma once

#include "platform/core/Ref.h"

namespace Platform {
class Transform;
} // namespace Platform

namespace Vornkit::Assembly::Currency {

class ICurrencyReceivable;

// Where coins fly to, and who is credited when one lands.
class ICoinTarget {
public:
    virtual ~ICoinTarget() = default;
    virtual Platform::Transform& TargetTransform() const = 0;
    // Null once the receiver is gone.
    virtual Platform::Ref<ICurrencyReceivable> CurrencyReceiver() const = 0;
};

} // namespace Vornkit::Assembly::Currency
