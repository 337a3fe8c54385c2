/*
 * Pins how a money amount is written: the dollar sign first, then a minus sign if there is one,
 * then the digits in dotted groups of three, down to LLONG_MIN, whose magnitude does not fit a
 * positive long long.
 */
#include <gtest/gtest.h>

#include <climits>

#include "_Game/Scripts/Views/MoneyText.h"

namespace {

TEST(MoneyTextTest, WritesDollarsWithADotEveryThreeDigits) {
    const std::pair<long long, const char*> cases[] = {
        {0, "$0"},
        {7, "$7"},
        {999, "$999"},
        {1000, "$1.000"},
        {1500, "$1.500"},
        {123456, "$123.456"},
        {2000000, "$2.000.000"},
        {-1500, "$-1.500"},
        {LLONG_MIN, "$-9.223.372.036.854.775.808"},
    };
    for (const auto& [money, text] : cases) EXPECT_EQ(Tossmark::MoneyText::Format(money), text) << money;
}

} // namespace
