#pragma once

#include <chrono>
#include <cstdint>
#include <ostream>
#include <vector>

namespace Brezzo {

// Wall-clock figures of a run, for `--stats`: how long each frame's work took
// (stepping the game, drawing, presenting; not the sleep that paces it) and
// how many frames a second the run delivered overall.
class FrameStats {
public:
    using Clock = std::chrono::steady_clock;

    void BeginRun() { _runStart = Clock::now(); }
    void BeginFrame() { _frameStart = Clock::now(); }
    void EndFrame() { _seconds.push_back(std::chrono::duration<double>(Clock::now() - _frameStart).count()); }

    struct Summary {
        std::int64_t frames = 0;
        double framesPerSecond = 0.0;  // frames over the run's wall time
        double medianMs = 0.0, p90Ms = 0.0, p99Ms = 0.0, worstMs = 0.0;
    };
    Summary Summarize() const;
    // One line, e.g. "frames 600, 60.0 fps; frame time p50 3.1 ms, p90 ...".
    void Print(std::ostream& out) const;

private:
    Clock::time_point _runStart = Clock::now();
    Clock::time_point _frameStart = Clock::now();
    std::vector<double> _seconds;
};

}  // namespace Brezzo
