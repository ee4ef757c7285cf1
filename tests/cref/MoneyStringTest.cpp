/*
 * Checks the text Extends::ToMoneyString gives for amounts from 0 to the largest 64-bit value.
 */
#include "framework/genericsystems/Extends.h"

#include <gtest/gtest.h>

using Nolvo::Genericsystems::Extends;

TEST(MoneyString, MatchesTheMoneyTable) {
    // The unit is chosen before rounding: 999995 is 999.995 K and shows as 1000.00 K, not 1.00 M.
    // The last row keeps seven significant digits.
    const std::vector<std::pair<std::uint64_t, std::string>> cases = {
        {0, "0"},
        {999, "999"},
        {1000, "1.00 K"},
        {1005, "1.01 K"},
        {1234, "1.23 K"},
        {1500, "1.50 K"},
        {9999, "10.00 K"},
        {999994, "999.99 K"},
        {999995, "1000.00 K"},
        {999999, "1000.00 K"},
        {1000000, "1.00 M"},
        {1234567, "1.23 M"},
        {999999999, "1000.00 M"},
        {1000000000, "1.00 B"},
        {4294967296, "4.29 B"},
        {18446744073709551615ull, "18446740000.00 B"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(Extends::ToMoneyString(value), text) << value;
    }
}
