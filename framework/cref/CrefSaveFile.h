#pragma once

#include "platform/nrbf/Document.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>

namespace Nolvo::Cref {

// The file side of save files, shared by the variables and the legacy store.
class CrefSaveFile {
public:
    // A save record is a few dozen bytes; a file far larger is not one.
    static constexpr std::uintmax_t LargestFile = std::uintmax_t{1} << 20;

    // Reads and parses the whole file; a std::runtime_error saying why when
    // it cannot be opened, is too large, or is no readable stream.
    static Platform::Nrbf::Document Read(const std::filesystem::path& path);

    // Writes the stream to a temporary file in the same folder and renames
    // it over `path`, so that a crash or a kill at any moment leaves either
    // the old stream or the new one, never a part. A failure is a
    // std::system_error naming the file.
    static void Write(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

    // For a file that exists but cannot be used: moves it aside (next to it,
    // with ".unreadable" added to the name) so that no later save overwrites
    // it, and logs one warning naming the file and the reason. Never throws.
    static void SetAside(const std::filesystem::path& path, std::string_view reason);
};

}  // namespace Nolvo::Cref
