#pragma once

#include <string>

namespace Tossmark {

// How the game writes an amount of money: a dollar sign, the whole amount with a "." after every
// three digits from the right and no decimals ($0, $1.500, $2.000.000; a negative amount is $-1.500).
class MoneyText {
public:
    static std::string Format(long long money);
};

} // namespace Tossmark
