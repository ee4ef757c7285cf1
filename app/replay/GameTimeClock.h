#pragma once

#include "platform/runtime/Clock.h"
#include "platform/runtime/Runtime.h"

namespace Brezzo::Replay {

// "Real" time that is the game's own time: what the interstitial pacing
// reads while a play is recorded or replayed, so that the wall clock of the
// machine that replays cannot make an ad show where it did not, and in a
// headless run, which goes as fast as the machine allows.
class GameTimeClock final : public Platform::RealTimeClock {
public:
    explicit GameTimeClock(const Platform::Runtime& runtime) : _runtime(runtime) {}
    double Now() const override { return _runtime.GetTime().TimeSinceStart(); }

private:
    const Platform::Runtime& _runtime;
};

}  // namespace Brezzo::Replay
