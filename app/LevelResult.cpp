/*
 * Formats a result as one line without a line break, with the seconds rounded to two decimals.
 */
#include "LevelResult.h"

#include <fmt/format.h>

#include "_Game/Scripts/Views/MoneyText.h"

namespace Tossmark::App {

std::string LevelResult::Line() const {
    return fmt::format("level {}: {} in {:.2f} s, money {}", level, won ? "won" : "lost", gameSeconds,
                       MoneyText::Format(humanMoney));
}

} // namespace Tossmark::App
