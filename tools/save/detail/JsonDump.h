#pragma once

#include "platform/nrbf/Document.h"

#include <string>

// Writes a stream's root object as readable JSON for support and QA: a class
// object is {"class", "library", "members"} with members in stream order,
// strings and chars as strings, integers exactly, floating-point numbers in
// the shortest text that reads back as the same value ("NaN", "Infinity" and
// "-Infinity" as strings, since JSON has no such numbers), decimals as
// their text, TimeSpan and DateTime as their raw 64-bit tick values, and
// arrays as arrays (nested by dimension for multi-dimensional ones).
//
// Streams may share objects and refer back to themselves: an object met a
// second time is written {"ref": id}, and its first appearance carries
// "id": id (an array then becomes {"id": id, "elements": [...]}), so the
// output stays about as large as the stream. Nesting deeper than 256 levels
// and output beyond 64 MiB (whatever the arrays' dimensions) are refused
// with a std::runtime_error.
class JsonDump {
public:
    static std::string Dump(const Platform::Nrbf::Document& document);
};
