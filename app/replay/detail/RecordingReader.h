#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>

#include "app/replay/Recording.h"

namespace Brezzo::Replay {

// A recording that cannot be played: what is wrong and on which line
// (0 when it is the file as a whole).
class RecordingError : public std::runtime_error {
public:
    RecordingError(const std::filesystem::path& file, std::int64_t line, const std::string& fault);
    std::int64_t Line() const { return _line; }

private:
    std::int64_t _line;
};

// A ten-minute session in a window is a few megabytes; anything this large
// is not a recording this game wrote, and is refused before it is read.
constexpr std::uintmax_t maximumRecordingBytes = 64u << 20;

// Reads and checks a whole recording: the header first, data files before
// any frame, frames in order, known kinds with their fields, nothing after
// the end line. A file that stops short of its end line reads with no
// `frames`; everything else wrong is a RecordingError.
Recording ReadRecording(const std::filesystem::path& file);

}  // namespace Brezzo::Replay
