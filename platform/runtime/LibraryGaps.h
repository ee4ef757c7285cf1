#pragma once

// What an older C++ library (the browser build's libc++ 13) lacks of
// C++20, filled in under the standard names so that the code calling them
// reads the same on every target. Where the library has the feature, this
// header includes its own header and adds nothing.

#include <version>

#if __has_include(<coroutine>)
#include <coroutine>
#else
// clang accepts C++20 coroutines over the experimental names: it looks
// the traits and the handle up in std first, and finds them here.
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif

#include <bit>
#if !defined(__cpp_lib_bit_cast)
#include <cstring>
#include <type_traits>
namespace std {
template <class To, class From>
requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>) To
    bit_cast(const From& from)
noexcept {
    To to;
    std::memcpy(&to, &from, sizeof(To));
    return to;
}
}  // namespace std
#endif

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <type_traits>

// Floating-point std::to_chars in scientific form, by printf; compiled
// everywhere so that it is tested against the library's own.
namespace Platform::LibraryGaps {
template <class T>
T ReadBack(const char* text) {
    if constexpr (std::is_same_v<T, float>)
        return std::strtof(text, nullptr);
    else
        return std::strtod(text, nullptr);
}

template <class T>
std::to_chars_result Scientific(char* first, char* last, T value, int precision) {
    char text[64];
    const int length = std::snprintf(text, sizeof text, "%.*e", precision, static_cast<double>(value));
    if (length < 0 || length > last - first) return {last, std::errc::value_too_large};
    std::memcpy(first, text, static_cast<size_t>(length));
    return {first + length, std::errc{}};
}

// The fewest digits that read back as the same value: printf rounds
// correctly, so the first precision that reads back is the shortest.
template <class T>
std::to_chars_result ShortestScientific(char* first, char* last, T value) {
    constexpr int most = std::is_same_v<T, float> ? 8 : 16;
    for (int precision = 0; precision < most; ++precision) {
        char text[64];
        std::snprintf(text, sizeof text, "%.*e", precision, static_cast<double>(value));
        if (ReadBack<T>(text) == value) return Scientific(first, last, value, precision);
    }
    return Scientific(first, last, value, most);
}
}  // namespace Platform::LibraryGaps

#if !defined(__cpp_lib_to_chars)
namespace std {
inline to_chars_result to_chars(char* first, char* last, float value, chars_format format) {
    if (format != chars_format::scientific) return {last, errc::invalid_argument};
    return Platform::LibraryGaps::ShortestScientific(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, double value, chars_format format) {
    if (format != chars_format::scientific) return {last, errc::invalid_argument};
    return Platform::LibraryGaps::ShortestScientific(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, float value, chars_format format, int precision) {
    if (format != chars_format::scientific) return {last, errc::invalid_argument};
    return Platform::LibraryGaps::Scientific(first, last, value, precision);
}
inline to_chars_result to_chars(char* first, char* last, double value, chars_format format, int precision) {
    if (format != chars_format::scientific) return {last, errc::invalid_argument};
    return Platform::LibraryGaps::Scientific(first, last, value, precision);
}
}  // namespace std
#endif
