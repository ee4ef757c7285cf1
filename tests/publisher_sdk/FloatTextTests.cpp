#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "publisher_sdk/FloatText.h"

namespace {

// The "Please wait" line of the interstitial and every other float of the
// SDK's log lines, as current .NET (Core 3.0 and later) writes a float with
// no format: the shortest digits that read back as the same float, plain
// while the exponent is from -5 up to below the larger of 9 and the number
// of digits, scientific with a signed exponent of at least two digits
// outside. The plain range grows with the digits: 10^7 and 10^8 stay plain,
// as does a value with 9 digits before the point.
TEST(FloatTextTest, WritesTheDefaultTextFormOfCurrentDotNet) {
    const struct {
        float value;
        const char* text;
    } cases[] = {
        // Plain, the shortest digits.
        {15.0f, "15"},
        {-60.0f, "-60"},
        {14.5f, "14.5"},
        {0.1f, "0.1"},
        {1.0f / 3.0f, "0.33333334"},
        {-0.0005f, "-0.0005"},
        {1234567.0f, "1234567"},
        {16777216.0f, "16777216"},
        // The small end: the exponent -4 is the last written plainly.
        {0.0001f, "0.0001"},
        {0.00012345f, "0.00012345"},
        {0.00001f, "1E-05"},
        {0.000015f, "1.5E-05"},
        {1.0e-12f, "1E-12"},
        {1.0e-45f, "1E-45"},
        // The large end: plain up to nine places before the point.
        {10000000.0f, "10000000"},
        {25000000.0f, "25000000"},
        {100000000.0f, "100000000"},
        {123456789.0f, "123456790"},
        {999999936.0f, "999999940"},
        {1.0e9f, "1E+09"},
        {-1.5e9f, "-1.5E+09"},
        {1.0e10f, "1E+10"},
        {3.4028235e38f, "3.4028235E+38"},
        // Zeros keep their sign; what is no number has its own word.
        {0.0f, "0"},
        {-0.0f, "-0"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
    };
    for (const auto& c : cases) EXPECT_EQ(Quillon::FloatText(c.value), c.text) << c.text;
}

}  // namespace
