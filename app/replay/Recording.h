#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/runtime/Input.h"

namespace Brezzo::Replay {

// What a replay must reproduce before its first frame: the game that made
// the recording, the draws of its random source, its clocks and screen.
struct RecordingHeader {
    std::string version;  // the game's version
    std::string content;  // ContentIdentity of the level data played
    std::uint64_t seed = 0;
    // Seeds the random source handed out before the first scene loaded (the
    // bot takes one for itself): a replay without the bot draws as many.
    std::uint64_t seedDraws = 0;
    float physicsStep = 0.02f;
    float maximumFrameTime = 1.0f / 3.0f;
    glm::ivec2 screen{1080, 1920};  // the input's screen, in pixels
    // Made in a window: full-screen ads showed as the window's ad layer,
    // which the player closed by pointer, so a replay shows them the same way.
    bool window = false;
    // Played with the developer's shortcut keys on (--debug-keys).
    bool debugKeys = false;
};

// A file of the data folder as it was when the recording began (the saves
// the play started from), by its path inside that folder.
struct DataFile {
    std::string path;
    std::string bytes;
};

struct RecordedEvent {
    std::int64_t frame = 0;
    Platform::InputEvent event;
};

// The frame time from `frame` on, until the next change.
struct FrameTimeChange {
    std::int64_t frame = 0;
    float seconds = 0.0f;
};

// What the game had reached, as names and values in a fixed order.
using EndState = std::vector<std::pair<std::string, std::string>>;

// One recorded play. The file is JSON lines: the header, the data files,
// then the frame-time changes and input events in frame order, then the end.
struct Recording {
    RecordingHeader header;
    std::vector<DataFile> dataFiles;
    std::vector<FrameTimeChange> frameTimes;
    std::vector<RecordedEvent> events;
    // Frames played and the state reached; none when the file stops short
    // of its end line (the game that wrote it did not exit normally).
    std::optional<std::int64_t> frames;
    EndState end;
};

// The names keys have in a recording; none for a name no key has.
std::string_view KeyName(Platform::Key key);
std::optional<Platform::Key> KeyNamed(std::string_view name);

}  // namespace Brezzo::Replay
