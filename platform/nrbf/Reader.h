#pragma once

#include "platform/nrbf/Document.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace Platform::Nrbf {

// Bounds that hold whatever sizes a stream claims.
struct ReaderLimits {
    // Objects written inside the member list of another object, counted
    // from the outermost.
    std::size_t maxDepth = 64;
    // Member values and array elements together. Runs of nulls let a few
    // bytes claim many elements, so they are counted too.
    std::size_t maxValues = std::size_t{1} << 20;
    std::size_t maxRank = 32;
};

// Reads one binary formatter stream into a Document. The stream may come from
// anywhere: no type is looked up or made from what it names, the reading
// never recurses, nothing is allocated before the bytes it stands for are
// known to be there, and any damage is a ReadError with its offset. Reading
// stops at the MessageEnd record; bytes after it are ignored.
class Reader {
public:
    static Document Read(std::span<const std::uint8_t> bytes, const ReaderLimits& limits = {});
};

}  // namespace Platform::Nrbf
