/*
 * Checks the number formatting of LibraryGaps against std::to_chars, character by character. For
 * each value, Library produces the reference text and Filled the text under test, in one overload
 * for shortest digits and one for a given precision. Both are templates because the shortest
 * digits depend on the type: 0.1f is 1e-01 as a float, but needs 17 digits once widened to double.
 */
#include "platform/runtime/LibraryGaps.h"

#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

namespace {

template <class T>
std::string Library(T value) {
    // Ample for shortest output: the longest double, such as -2.2250738585072014e-308, takes 24
    // characters.
    char text[64];
    // to_chars writes no terminating zero, so the string is built from the range that ends at the
    // returned pointer.
    return {text, std::to_chars(text, text + sizeof text, value, std::chars_format::scientific).ptr};
}

template <class T>
std::string Filled(T value) {
    char text[64];
    const std::to_chars_result result = Platform::LibraryGaps::ShortestScientific(text, text + sizeof text, value);
    // On failure the pointer is the end of the buffer, and the string would take in characters
    // that were never written.
    EXPECT_EQ(result.ec, std::errc{});
    return {text, result.ptr};
}

template <class T>
std::string Library(T value, int precision) {
    char text[64];
    return {text, std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, precision).ptr};
}

template <class T>
std::string Filled(T value, int precision) {
    char text[64];
    return {text, Platform::LibraryGaps::Scientific(text, text + sizeof text, value, precision).ptr};
}

// Values whose shortest digits are hard to get: halves, powers of two far
// from one, the extremes and neighbours of round numbers.
TEST(LibraryGapsTest, ShortestScientificMatchesTheLibrary) {
    // 16777217 is 2^24 + 1, which a float cannot hold, so it is stored as 16777216. Negative zero
    // must keep its sign, which comparing text shows and comparing numbers would not.
    const float floats[] = {0.0f,
                            -0.0f,
                            1.0f,
                            0.1f,
                            -2.5f,
                            1.0f / 3.0f,
                            16777216.0f,
                            16777217.0f,
                            3.4028235e38f,
                            std::numeric_limits<float>::min(),
                            std::numeric_limits<float>::denorm_min(),
                            std::nextafter(1.0f, 2.0f),
                            1e-7f,
                            123456.789f,
                            9.999999e9f};
    for (const float value : floats) EXPECT_EQ(Filled(value), Library(value)) << value;
    // 9007199254740993 is 2^53 + 1 and is stored as 9007199254740992, the same limit for double.
    const double doubles[] = {0.0,
                              1.0,
                              0.1,
                              0.3,
                              -1e300,
                              5e-324,
                              2.2250738585072014e-308,
                              1.7976931348623157e308,
                              std::nextafter(1.0, 2.0),
                              9007199254740993.0,
                              1.0 / 3.0,
                              123456789.125};
    for (const double value : doubles) EXPECT_EQ(Filled(value), Library(value)) << value;
}

TEST(LibraryGapsTest, ScientificWithPrecisionMatchesTheLibrary) {
    // 0.125 with one digit is an exact tie and rounds to even, 1.2e-01; 2.5 and 3.5 with none give
    // 2e+00 and 4e+00. 0.135 has no exact binary form, so it is no tie. 9.9999999 carries all the
    // way up to 1.000000e+01.
    const struct {
        double value;
        int precision;
    } cases[] = {{0.125, 1}, {0.135, 1}, {2.5, 0}, {3.5, 0}, {1e21, 6}, {-0.000123456, 3}, {9.9999999, 6}, {0.0, 4}};
    for (const auto& c : cases) {
        EXPECT_EQ(Filled(c.value, c.precision), Library(c.value, c.precision)) << c.value << " " << c.precision;
        // Narrowing can change the value and so its digits, which is why the float gets a
        // reference of its own.
        const auto single = static_cast<float>(c.value);
        EXPECT_EQ(Filled(single, c.precision), Library(single, c.precision)) << single << " " << c.precision;
    }
}

TEST(LibraryGapsTest, TooSmallABufferIsRefused) {
    // One character short: 0.1 is written as "1e-01", which takes five.
    char text[4];
    const std::to_chars_result result = Platform::LibraryGaps::ShortestScientific(text, text + sizeof text, 0.1);
    EXPECT_EQ(result.ec, std::errc::value_too_large);
    // As with std::to_chars, a refusal returns the end of the buffer.
    EXPECT_EQ(result.ptr, text + sizeof text);
}

}  // namespace
