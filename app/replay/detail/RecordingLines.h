#pragma once

#include <cstdint>
#include <string>

#include "app/replay/Recording.h"

namespace Brezzo::Replay {

// The lines of a recording file, each one JSON object and a newline, written
// by hand: the recorder writes one or two a frame and must cost next to
// nothing. Numbers are written in their shortest exact form, so a frame
// time or a pointer position reads back as the very same float.
namespace RecordingLines {

constexpr int formatVersion = 1;

std::string Header(const RecordingHeader& header);
std::string File(const DataFile& file);
std::string FrameTime(const FrameTimeChange& change);
std::string Event(const RecordedEvent& event);
std::string End(std::int64_t frames, const EndState& state);

}  // namespace RecordingLines

}  // namespace Brezzo::Replay
