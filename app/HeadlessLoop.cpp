#include "app/HeadlessLoop.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

#include "app/FrameStats.h"
#include "platform/runtime/Runtime.h"

namespace {
std::atomic<bool> stopRequested{false};

extern "C" void RequestStop(int) { stopRequested = true; }
}  // namespace

void RunHeadless(Platform::Runtime& runtime, const HeadlessOptions& options) {
    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);
    const auto frameDuration = std::chrono::duration<double>(options.frameTime);
    auto nextFrame = std::chrono::steady_clock::now();
    if (options.stats) options.stats->BeginRun();
    for (std::int64_t frame = 0; !options.frames || frame < *options.frames; ++frame) {
        if (stopRequested) break;
        if (options.stats) options.stats->BeginFrame();
        runtime.Step(options.frameTime);
        if (options.stats) options.stats->EndFrame();
        if (options.finished && options.finished()) break;
        if (options.pace) {
            nextFrame += std::chrono::duration_cast<std::chrono::steady_clock::duration>(frameDuration);
            std::this_thread::sleep_until(nextFrame);
        }
    }
}
