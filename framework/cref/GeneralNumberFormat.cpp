#include "framework/cref/GeneralNumberFormat.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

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

    std::string result = negative ? "-" : "";
    if (value == 0) {
        return result + "0";
    }
    const int scale = exponent + 1;  // digits before the decimal point
    if (scale > precision || scale < -3) {
        result += digits.substr(0, 1);
        if (digits.size() > 1) {
            result += "." + digits.substr(1);
        }
        const int magnitude = std::abs(exponent);
        result += exponent < 0 ? "E-" : "E+";
        result += (magnitude < 10 ? "0" : "") + std::to_string(magnitude);
    } else if (scale <= 0) {
        result += "0." + std::string(static_cast<std::size_t>(-scale), '0') + digits;
    } else if (static_cast<std::size_t>(scale) >= digits.size()) {
        result += digits + std::string(static_cast<std::size_t>(scale) - digits.size(), '0');
    } else {
        result += digits.substr(0, static_cast<std::size_t>(scale)) + "." + digits.substr(static_cast<std::size_t>(scale));
    }
    return result;
}

}  // namespace

std::string FormatGeneral(float value) { return Format(value, 9); }
std::string FormatGeneral(double value) { return Format(value, 17); }

}  // namespace Nolvo::Cref
