#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace Platform::Nrbf {

// The primitive type codes of the format, with their wire values. 4 is not
// used by the format; Null and String appear only in array element types.
enum class PrimitiveType : std::uint8_t {
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

// The code as a primitive type that carries a value, or nothing for an
// unknown code and for Null and String.
std::optional<PrimitiveType> ValuePrimitiveTypeFromCode(std::uint8_t code);

std::string_view PrimitiveTypeName(PrimitiveType type);

}  // namespace Platform::Nrbf
