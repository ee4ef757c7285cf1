#include "app/window/detail/FramePacer.h"

#include <gtest/gtest.h>

using Brezzo::FramePacer;
using namespace std::chrono_literals;

namespace {
const FramePacer::Clock::time_point start{100s};
const auto period = std::chrono::duration_cast<FramePacer::Clock::duration>(std::chrono::duration<double>(1.0 / 60));
}  // namespace

// Quick frames fall due a whole period apart however late each one woke up
// and ended, so sixty of them take one second; a slow frame starts the count
// again from its end instead of hurrying the next ones.
TEST(FramePacer, FramesFallDueWholePeriodsApartUnlessOneRunsLate) {
    FramePacer pacer;
    FramePacer::Clock::time_point due = pacer.Next(start, 60);
    EXPECT_EQ(due, start);  // the first frame after a long wait: at once
    for (int frame = 1; frame <= 60; ++frame) {
        // Each frame starts a little after it fell due, and takes 5 ms.
        const FramePacer::Clock::time_point end = due + 300us + 5ms;
        due = pacer.Next(end, 60);
        EXPECT_EQ(due - start, frame * period) << frame;
    }
    // A frame of 40 ms: the next starts as it ends, and the one after a
    // period later.
    const FramePacer::Clock::time_point slowEnd = due + 40ms;
    EXPECT_EQ(pacer.Next(slowEnd, 60), slowEnd);
    EXPECT_EQ(pacer.Next(slowEnd + 5ms, 60), slowEnd + period);
}
