#pragma once

#include <cstdint>
#include <functional>
#include <optional>

namespace Platform {
class Runtime;
}
namespace Brezzo {
class FrameStats;
}

// Runs the frame loop with no window: a fixed frame time per frame, for a
// number of frames or until the process is asked to stop.
struct HeadlessOptions {
    std::optional<std::int64_t> frames;  // none: run until SIGINT or SIGTERM
    float frameTime = 1.0f / 60.0f;
    // When given, the time of each frame by its number instead (a replay's).
    std::function<float(std::int64_t frame)> frameTimes;
    // Sleep between frames to keep real time; off when a frame count is given,
    // so scripted runs finish as fast as the machine allows.
    bool pace = false;
    // Asked after every frame; true ends the run.
    std::function<bool()> finished;
    // Times every frame's step, when given.
    Brezzo::FrameStats* stats = nullptr;
};

void RunHeadless(Platform::Runtime& runtime, const HeadlessOptions& options);
