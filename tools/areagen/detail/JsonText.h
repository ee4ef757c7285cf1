#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace Brezzo::AreaGen {

// JSON as the level data is written by hand: two-space indents, one member
// a line, and arrays of plain values (positions, colours) on one line, so a
// generated file reads and diffs like the others.
std::string ToText(const nlohmann::ordered_json& value);

}  // namespace Brezzo::AreaGen
