#include "publisher_sdk/FloatText.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/runtime/LibraryGaps.h"

namespace Quillon {

namespace {
// Positions of the first digit, counted from the decimal point, outside which
// the text switches to scientific form: below 0.0001, and beyond the larger
// of the digit count and the nine digits a float needs to read back (so "-60"
// stays "-60" and not "-6E+01").
constexpr int smallestFixedScale = -3;
constexpr int floatRoundTripDigits = 9;
}  // namespace

std::string FloatText(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0.0f ? "Infinity" : "-Infinity";
    if (value == 0.0f) return std::signbit(value) ? "-0" : "0";

    // The shortest digits that read back as the same float, and the power of
    // ten of the first one.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific);
    const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const std::size_t e = text.find('e');
    std::string digits(1, text[0]);
    if (e > 2) digits.append(text.substr(2, e - 2));
    const int exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
    const int scale = exponent + 1;
    const int count = static_cast<int>(digits.size());
    const int largestFixedScale = std::max(count, floatRoundTripDigits);

    std::string out = value < 0.0f ? "-" : "";
    if (scale > largestFixedScale || scale < smallestFixedScale) {
        out += digits[0];
        if (digits.size() > 1) out.append(".").append(digits, 1);
        const int magnitude = std::abs(exponent);
        out += exponent < 0 ? "E-" : "E+";
        if (magnitude < 10) out += '0';
        out += std::to_string(magnitude);
        return out;
    }
    if (scale <= 0) {
        out += "0." + std::string(static_cast<std::size_t>(-scale), '0') + digits;
    } else if (scale >= count) {
        out += digits + std::string(static_cast<std::size_t>(scale - count), '0');
    } else {
        out += digits.substr(0, static_cast<std::size_t>(scale)) + "." + digits.substr(static_cast<std::size_t>(scale));
    }
    return out;
}

}  // namespace Quillon
