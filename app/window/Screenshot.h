#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace Brezzo {

// Writes RGBA rows, top row first, as an opaque PNG. A file that cannot be
// written is a std::runtime_error naming it.
void WritePng(const std::filesystem::path& file, glm::ivec2 size, std::vector<std::uint8_t> rgba);

// The pictures of one run: the file each counted frame (from 1) is written to.
using ScreenshotPlan = std::map<std::int64_t, std::filesystem::path>;

// "60,120,300" and a folder: frame-000060.png and so on in that folder. A
// list that is not of whole numbers from 1, or names a frame twice, is a
// std::invalid_argument saying which entry.
ScreenshotPlan PlanScreenshots(std::string_view frameList, const std::filesystem::path& folder);

}  // namespace Brezzo
