#include "_Game/Scripts/Views/MoneyText.h"

namespace Tossmark {

std::string MoneyText::Format(long long money) {
    // Work on the magnitude as unsigned so that the smallest long long has one too.
    const bool negative = money < 0;
    unsigned long long magnitude =
        negative ? 0ull - static_cast<unsigned long long>(money) : static_cast<unsigned long long>(money);
    const std::string digits = std::to_string(magnitude);
    std::string text = negative ? "$-" : "$";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) text += '.';
        text += digits[i];
    }
    return text;
}

} // namespace Tossmark
