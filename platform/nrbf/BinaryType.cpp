/*
 * Maps a wire type to its enumerator's name, as a view of a string literal that stays valid for
 * the whole run.
 */
#include "platform/nrbf/BinaryType.h"

namespace Platform::Nrbf {

std::string_view BinaryTypeName(BinaryType type) {
    switch (type) {
        case BinaryType::Primitive: return "Primitive";
        case BinaryType::String: return "String";
        case BinaryType::Object: return "Object";
        case BinaryType::SystemClass: return "SystemClass";
        case BinaryType::Class: return "Class";
        case BinaryType::ObjectArray: return "ObjectArray";
        case BinaryType::StringArray: return "StringArray";
        case BinaryType::PrimitiveArray: return "PrimitiveArray";
    }
    // Reached by a value cast from a number above 7.
    return "unknown";
}

}  // namespace Platform::Nrbf
