#pragma once

namespace Vornkit::Assembly::Currency {

class ICurrency;

// What currency is credited to. The stamp protocol: the receiver's stamp starts at 0 and goes up by
// one whenever its amount is set to an absolute value; a carrier copies the stamp when it is made,
// and Receive counts it only when its stamp is not older than the receiver's, since an absolute set
// made after the carrier left already included its value.
class ICurrencyReceivable {
public:
    virtual ~ICurrencyReceivable() = default;
    virtual int CurrencyCreationStamp() const = 0;
    virtual void Receive(const ICurrency& currency) = 0;
};

} // namespace Vornkit::Assembly::Currency
