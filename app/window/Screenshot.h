#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include <glm/vec2.hpp>

namespace Brezzo {

// Writes RGBA rows, top row first, as an opaque PNG. A file that cannot be
// written is a std::runtime_error naming it.
void WritePng(const std::filesystem::path& file, glm::ivec2 size, std::vector<std::uint8_t> rgba);

}  // namespace Brezzo
