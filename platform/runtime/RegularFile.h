#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace Platform {

// The file is there but this process could not open or read it (no
// permission, too many open files, an I/O error): nothing is known of what
// it holds, so it must not be taken for damaged.
class FileNotOpened : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class FileLinks {
    Follow,
    // A symbolic link in the file's place is refused, never read through.
    Refuse,
};

// Reads a whole file that a user or another program may have replaced with
// something hostile: the open never blocks (a FIFO in its place would hang
// a plain open for ever), anything but a regular file is refused, and so is
// a file longer than `largest` before any of it is read. Failures are a
// std::runtime_error whose text says why ("it is not a regular file (a FIFO)"),
// ready to follow "the file 'x' cannot be used: ". A file that could not be
// opened or read at all is a FileNotOpened.
std::vector<std::uint8_t> ReadRegularFile(const std::filesystem::path& path, std::uintmax_t largest,
                                          FileLinks links = FileLinks::Follow);

}  // namespace Platform
