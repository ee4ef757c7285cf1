/*
 * Each due time is the last one plus a period: at 50 frames a second, 20 ms.
 */
#include "app/window/detail/FramePacer.h"

namespace Brezzo {

FramePacer::Clock::time_point FramePacer::Next(Clock::time_point now, int rate) {
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
    _due += period;
    if (_due < now) _due = now;
    return _due;
}

}  // namespace Brezzo
