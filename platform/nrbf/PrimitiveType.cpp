/*
 * Checks raw type codes before they become enumerators, and names the enumerators as text. The two
 * differ in range: Null and String have names but are refused as codes for a value.
 */
#include "platform/nrbf/PrimitiveType.h"

namespace Platform::Nrbf {

std::optional<PrimitiveType> ValuePrimitiveTypeFromCode(std::uint8_t code) {
    // UInt64 is 16, so 0, 4, 17 and 18 all give nothing, while 8 gives Int32. Testing the byte
    // first keeps the cast below on a declared enumerator.
    if (code < 1 || code == 4 || code > static_cast<std::uint8_t>(PrimitiveType::UInt64)) {
        return std::nullopt;
    }
    return static_cast<PrimitiveType>(code);
}

std::string_view PrimitiveTypeName(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Boolean: return "Boolean";
        case PrimitiveType::Byte: return "Byte";
        case PrimitiveType::Char: return "Char";
        case PrimitiveType::Decimal: return "Decimal";
        case PrimitiveType::Double: return "Double";
        case PrimitiveType::Int16: return "Int16";
        case PrimitiveType::Int32: return "Int32";
        case PrimitiveType::Int64: return "Int64";
        case PrimitiveType::SByte: return "SByte";
        case PrimitiveType::Single: return "Single";
        case PrimitiveType::TimeSpan: return "TimeSpan";
        case PrimitiveType::DateTime: return "DateTime";
        case PrimitiveType::UInt16: return "UInt16";
        case PrimitiveType::UInt32: return "UInt32";
        case PrimitiveType::UInt64: return "UInt64";
        case PrimitiveType::Null: return "Null";
        case PrimitiveType::String: return "String";
    }
    // Reached for a number that matches no enumerator, such as 4.
    return "unknown";
}

}  // namespace Platform::Nrbf
