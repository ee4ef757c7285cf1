/*
 * Derives a primitive's wire type from the variant alternative it holds, so no separate tag is
 * stored.
 */
#include "platform/nrbf/Primitive.h"

#include <array>

namespace Platform::Nrbf {

PrimitiveType Primitive::Type() const {
    // In the order of the variant's alternatives.
    static constexpr std::array<PrimitiveType, std::variant_size_v<Variant>> types = {
        PrimitiveType::Boolean, PrimitiveType::Byte,   PrimitiveType::Char,     PrimitiveType::Decimal,
        PrimitiveType::Double,  PrimitiveType::Int16,  PrimitiveType::Int32,    PrimitiveType::Int64,
        PrimitiveType::SByte,   PrimitiveType::Single, PrimitiveType::TimeSpan, PrimitiveType::DateTime,
        PrimitiveType::UInt16,  PrimitiveType::UInt32, PrimitiveType::UInt64,
    };
    // An int32_t sits at index 6, which gives Int32; reordering the variant means reordering this
    // table too.
    return types[_value.index()];
}

}  // namespace Platform::Nrbf
