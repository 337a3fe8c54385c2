#pragma once

namespace Vornkit::Assembly::Currency {

// Something that carries an amount of currency to a receiver: a flying coin, or a whole award at once.
class ICurrency {
public:
    virtual ~ICurrency() = default;
    virtual int Value() const = 0;
    // The receiver's stamp when this carrier was made (see ICurrencyReceivable).
    virtual int CurrencyCreationStamp() const = 0;
};

} // namespace Vornkit::Assembly::Currency
