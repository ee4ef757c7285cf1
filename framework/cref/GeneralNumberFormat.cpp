/*
 * Turns a float or double into text by taking the shortest round-trip digits from std::to_chars
 * and laying them out again by decimal exponent. Format reduces the scientific text to bare digits
 * and an exponent, then picks the layout. The two public overloads differ only in the precision at
 * which exponent notation starts.
 */
#include "framework/cref/GeneralNumberFormat.h"

#include <cmath>
#include <cstdlib>

#include "platform/runtime/LibraryGaps.h"

namespace Nolvo::Cref {

namespace {

template <class T>
std::string Format(T value, int precision) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    // The shortest round-trip digits and their exponent, as d.dddde±x.
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific).ptr;
    // to_chars writes no terminating zero, and the atoi below needs one.
    const std::string text(buffer, end);
    const bool negative = text.front() == '-';
    const std::size_t e = text.find('e');
    std::string digits;
    for (std::size_t i = negative ? 1 : 0; i < e; ++i) {
        if (text[i] != '.') {
            digits += text[i];
        }
    }
    const int exponent = std::atoi(text.c_str() + e + 1);

    std::string result;
    if (negative) {
        result += '-';
    }
    // Negative zero keeps its sign and comes out as -0.
    if (value == 0) {
        result += '0';
        return result;
    }
    const int scale = exponent + 1;  // digits before the decimal point
    // With precision 9, 1e8 has scale 9 and stays plain, while 1e9 has scale 10 and becomes 1E+09.
    // At the small end 0.0001 has scale -3 and stays plain, while 0.00001 has scale -4 and becomes
    // 1E-05.
    if (scale > precision || scale < -3) {
        result += digits.front();
        if (digits.size() > 1) {
            result += '.';
            result.append(digits, 1, std::string::npos);
        }
        const int magnitude = std::abs(exponent);
        result += 'E';
        result += exponent < 0 ? '-' : '+';
        if (magnitude < 10) {
            result += '0';
        }
        result += std::to_string(magnitude);
    } else if (scale <= 0) {
        result += "0.";
        result.append(static_cast<std::size_t>(-scale), '0');
        result += digits;
    } else if (static_cast<std::size_t>(scale) >= digits.size()) {
        // 1500 gives digits 15 and scale 4, so two zeros are appended; 12.5 gives digits 125 and
        // scale 2 and is split in the last branch.
        result += digits;
        result.append(static_cast<std::size_t>(scale) - digits.size(), '0');
    } else {
        result.append(digits, 0, static_cast<std::size_t>(scale));
        result += '.';
        result.append(digits, static_cast<std::size_t>(scale), std::string::npos);
    }
    return result;
}

}  // namespace

std::string FormatGeneral(float value) { return Format(value, 9); }
std::string FormatGeneral(double value) { return Format(value, 17); }

}  // namespace Nolvo::Cref
