#pragma once

#include "platform/nrbf/PrimitiveType.h"

#include <cstdint>
#include <string>
#include <variant>

namespace Platform::Nrbf {

// A decimal number as the format carries it: its invariant-culture text.
struct Decimal {
    std::string text;
    bool operator==(const Decimal&) const = default;
};

// A duration in 100-nanosecond ticks.
struct TimeSpan {
    std::int64_t ticks = 0;
    bool operator==(const TimeSpan&) const = default;
};

// A point in time as written: the tick count in the low 62 bits, the kind
// (unspecified, UTC, local) in the top two.
struct DateTime {
    std::uint64_t raw = 0;
    bool operator==(const DateTime&) const = default;
};

// One value of a primitive type. The alternative held names the type, so a
// 32-bit integer and a 64-bit one never compare equal.
class Primitive {
public:
    using Variant =
        std::variant<bool, std::uint8_t, char32_t, Decimal, double, std::int16_t, std::int32_t, std::int64_t,
                     std::int8_t, float, TimeSpan, DateTime, std::uint16_t, std::uint32_t, std::uint64_t>;

    template <class T>
    requires std::is_constructible_v<Variant, T> Primitive(T value) : _value(std::move(value)) {}

    PrimitiveType Type() const;
    const Variant& Get() const { return _value; }

    template <class T>
    const T* As() const {
        return std::get_if<T>(&_value);
    }

    bool operator==(const Primitive&) const = default;

private:
    Variant _value;
};

}  // namespace Platform::Nrbf
