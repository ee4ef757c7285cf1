#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "app/replay/Recording.h"

namespace Platform {
class Runtime;
}

namespace Brezzo::Replay {

// Writes a recording while the game plays: the header and the data files at
// once, then, as each frame begins, its frame time when it changed and every
// input event the game reads that frame, whatever source it came from (the
// window, the bot, a replay being recorded again). The file is flushed every second of frames, so a game
// that crashes leaves a recording of all but its last moments.
class Recorder {
public:
    // Opens (replacing) `file`; a std::runtime_error when it cannot.
    Recorder(Platform::Runtime& runtime, const std::filesystem::path& file, const RecordingHeader& header,
             const std::vector<DataFile>& dataFiles);
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;
    ~Recorder();

    // Writes the end line: the frames played and the state reached.
    void Finish(const EndState& state);

private:
    void NoteFrame();
    void Write(const std::string& line);

    Platform::Runtime& _runtime;
    std::filesystem::path _path;
    std::ofstream _out;
    std::uint64_t _system = 0;
    std::int64_t _frame = -1;  // the frame last noted
    float _frameTime = -1.0f;  // the frame time last written
    glm::vec2 _pointer{0.0f};  // where the pointer events last put it
};

}  // namespace Brezzo::Replay
