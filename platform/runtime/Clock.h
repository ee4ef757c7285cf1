#pragma once

#include <chrono>

namespace Platform {

// Wall-clock seconds since some fixed point. Only the pacing of interstitial
// ads reads real time; everything else runs on frame time, so tests replace
// this with a clock they move by hand.
class RealTimeClock {
public:
    virtual ~RealTimeClock() = default;
    virtual double Now() const = 0;
};

class SteadyRealTimeClock final : public RealTimeClock {
public:
    double Now() const override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }
};

// A clock a test moves by hand.
class ManualRealTimeClock final : public RealTimeClock {
public:
    double Now() const override { return _now; }
    void Advance(double seconds) { _now += seconds; }
    void Set(double now) { _now = now; }

private:
    double _now = 0.0;
};

}  // namespace Platform
