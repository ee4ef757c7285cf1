#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "publisher_sdk/FloatText.h"

namespace {

// The "Please wait" line of the interstitial and every other float of the
// SDK's log lines: shortest digits, plain between 0.0001 and 10^7.
TEST(FloatTextTest, WritesTheDefaultTextForm) {
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {15.0f, "15"},
        {14.5f, "14.5"},
        {0.1f, "0.1"},
        {0.0005f, "0.0005"},
        {0.0001f, "0.0001"},
        {0.00001f, "1E-05"},
        {0.000015f, "1.5E-05"},
        {1.0e-12f, "1E-12"},
        {-0.0005f, "-0.0005"},
        {1234567.0f, "1234567"},
        {10000000.0f, "1E+07"},
        {25000000.0f, "2.5E+07"},
        {3.4028235e38f, "3.4028235E+38"},
        {0.0f, "0"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
    };
    for (const auto& c : cases) EXPECT_EQ(Quillon::FloatText(c.value), c.text) << c.text;
}

}  // namespace
