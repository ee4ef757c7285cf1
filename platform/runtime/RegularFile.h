#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace Platform {

// Reads a whole file that a user or another program may have replaced with
// something hostile: the open never blocks (a FIFO in its place would hang
// a plain open for ever), anything but a regular file is refused, and so is
// a file longer than `largest` before any of it is read. Failures are a
// std::runtime_error whose text says why ("it is not a regular file (a FIFO)"),
// ready to follow "the file 'x' cannot be used: ".
std::vector<std::uint8_t> ReadRegularFile(const std::filesystem::path& path, std::uintmax_t largest);

}  // namespace Platform
