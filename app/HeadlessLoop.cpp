/*
 * Steps the runtime frame by frame until the frame count is reached, a stop is requested or the
 * caller's own check says so, timing the steps and sleeping between them on request.
 */
#include "app/HeadlessLoop.h"

#include <chrono>
#include <thread>

#include "app/FrameStats.h"
#include "app/StopSignals.h"
#include "platform/runtime/Runtime.h"

void RunHeadless(Platform::Runtime& runtime, const HeadlessOptions& options) {
    const auto frameDuration = std::chrono::duration<double>(options.frameTime);
    auto nextFrame = std::chrono::steady_clock::now();
    if (options.stats) options.stats->BeginRun();
    for (std::int64_t frame = 0; !options.frames || frame < *options.frames; ++frame) {
        if (Brezzo::StopRequested()) break;
        if (options.stats) options.stats->BeginFrame();
        runtime.Step(options.frameTimes ? options.frameTimes(runtime.GetTime().FrameCount()) : options.frameTime);
        if (options.stats) options.stats->EndFrame();
        if (options.finished && options.finished()) break;
        if (options.pace) {
            // Each deadline builds on the one before, not on the current time, so a late frame is
            // made up by shorter sleeps after it.
            nextFrame += std::chrono::duration_cast<std::chrono::steady_clock::duration>(frameDuration);
            std::this_thread::sleep_until(nextFrame);
        }
    }
}
