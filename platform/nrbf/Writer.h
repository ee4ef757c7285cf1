#pragma once

#include "platform/nrbf/ClassRecord.h"

#include <cstdint>
#include <vector>

namespace Platform::Nrbf {

// Writes a ClassRecord as the root of a stream, byte for byte as the
// platform's binary formatter does: the serialization header (root 1, no
// headers, version 1.0), a BinaryLibrary record (id 2) unless the class is a
// system class, the class record with member names and types, the member
// values (primitives raw, each string as a BinaryObjectString with the next
// object id, a null string as ObjectNull) and MessageEnd.
class Writer {
public:
    static std::vector<std::uint8_t> Write(const ClassRecord& record);
    // A stream whose root is null: the header names no root object.
    static std::vector<std::uint8_t> WriteNull();
};

}  // namespace Platform::Nrbf
