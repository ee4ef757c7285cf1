#pragma once

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include <CLI/CLI.hpp>

// What every executable of the project does with its command line: values
// checked with messages a person understands ("'abc' is not a number",
// "must be 0 or more"), and one exit code, 2, for any wrong command line.
namespace Platform::CommandLine {

// The exit code of every wrong command line.
constexpr int WrongCommandLine = 2;

namespace Detail {
std::string Shown(std::string_view text);
}

// A whole number from `least` to `most`, read whole ("12x" is no number).
template <class T>
CLI::Validator WholeNumber(T least, T most = std::numeric_limits<T>::max()) {
    const std::string name = least == 0 && most == std::numeric_limits<T>::max() ? "0 OR MORE" : "WHOLE NUMBER";
    return CLI::Validator(
        [least, most](std::string& text) -> std::string {
            T value{};
            const char* end = text.data() + text.size();
            const auto [stop, error] = std::from_chars(text.data(), end, value);
            const bool digits = !text.empty() && text.find_first_not_of("-0123456789") == std::string::npos &&
                                text.find('-', 1) == std::string::npos && text != "-";
            if (!digits) return Detail::Shown(text) + " is not a number";
            if (error == std::errc() && stop == end && value >= least && value <= most) return {};
            // Out of T's range or of ours: the digits say which side.
            const bool low = error == std::errc() ? value < least : text.front() == '-';
            if (low) return Detail::Shown(text) + " must be " + std::to_string(least) + " or more";
            return Detail::Shown(text) + " must be " + std::to_string(most) + " or less";
        },
        name);
}

// A finite decimal number from `least` to `most`; "nan" and "inf" are no
// numbers here.
CLI::Validator Number(double least, double most);

// Anything but the empty text, which would otherwise quietly mean "the
// default" or "the current folder".
CLI::Validator NonEmpty();

// Parses `app`. None: go on. Otherwise the process's exit code, after the
// help (0) or the message and a hint at --help (2) went out.
std::optional<int> Parse(CLI::App& app, int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace Platform::CommandLine
