#pragma once

#include <chrono>

namespace Brezzo {

// When the window's next frame starts, at a steady rate. Frames fall due a
// whole period after the last one was due, not after it ended: waking up a
// little late does not push every later frame back, so the rate holds. A
// frame that ran past its due time starts the count again from its end
// rather than hurrying the next ones to catch up.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    // When to start the next frame, at `rate` frames a second, for a frame
    // that ends at `now`.
    Clock::time_point Next(Clock::time_point now, int rate);

private:
    Clock::time_point _due{};
};

}  // namespace Brezzo
