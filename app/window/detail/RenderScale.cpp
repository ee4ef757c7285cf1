#include "app/window/detail/RenderScale.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

namespace Brezzo {

namespace {
// A frame that starts this much later than its period counts as late; this
// many late ones among the judged frames and the world is drawn smaller.
constexpr double lateBy = 1.2;
constexpr int lateEnough = RenderScale::judged / 5;
// A frame leaves room for the next step up when its work, grown by the
// next step's extra pixels, would still take under this share of its
// period. Growing all of the work overestimates (the interface's cost does
// not grow), which keeps the step up from bouncing straight back down; a
// fixed share of the period instead kept a software renderer that needs
// 9-11 ms at the full size below it for good once it had stepped down.
constexpr double roomShare = 0.8;
constexpr double stall = 0.25;
// Frames after a change whose work is not judged: the first draws the
// new pictures and the sun's kept picture from nothing.
constexpr int unsettled = 2;
}  // namespace

void RenderScale::Choose(float choice) {
    const bool automatic = !(choice > 0.0f);
    if (automatic == _automatic && (automatic || choice == _chosen)) return;
    _automatic = automatic;
    _chosen = automatic ? 1.0f : std::clamp(choice, lowestChoice, steps.front());
    _step = 0;
    _calm = _sinceChange = _wait = 0;
    _comparing = _compared = false;
    _nextWait = firstWait;
    StartJudging();
}

void RenderScale::ChangeStep(std::size_t step) {
    if (step != _step) _calm = _sinceChange = 0;
    _step = step;
}

void RenderScale::EndComparison(double work) {
    const std::size_t larger = std::min(_step, _comparedStep), smaller = std::max(_step, _comparedStep);
    const double largerWork = _step == larger ? work : _comparedWork;
    const double smallerWork = _step == smaller ? work : _comparedWork;
    const std::size_t kept = smallerWork <= largerWork * (1.0 - leastGain) ? smaller : larger;
    // A comparison that leaves things as they were says the load is the
    // same: the next waits longer.
    _wait = kept == _comparedStep ? _nextWait : firstWait;
    _nextWait = kept == _comparedStep ? std::min(_nextWait * 2, longestWait) : firstWait * 2;
    _comparing = false;
    _compared = true;
    ChangeStep(kept);
}

void RenderScale::StartJudging() {
    _frames = _late = _worked = 0;
    _work = 0.0;
}

void RenderScale::AddFrame(double interval, double work, double period) {
    if (!_automatic || period <= 0.0 || interval > stall) return;
    const bool late = interval > period * lateBy;
    const double grown = _step > 0 ? work * std::pow(steps[_step - 1] / steps[_step], 2.0f) : work;
    _calm = !late && grown < period * roomShare ? _calm + 1 : 0;
    _late += late ? 1 : 0;
    if (++_sinceChange > unsettled) {
        _work += work;
        ++_worked;
    }
    if (_wait > 0) --_wait;
    if (++_frames >= judged) {
        const double mean = _worked > 0 ? _work / _worked : 0.0;
        const bool stillLate = _late >= lateEnough && _worked > 0;
        const std::size_t last = steps.size() - 1;
        const bool compare = stillLate && (_step == last || (_step == 0 && _compared));
        if (_comparing) {
            EndComparison(mean);
        } else if (compare && _wait == 0) {
            _comparing = true;
            _comparedStep = _step;
            _comparedWork = mean;
            ChangeStep(_step == last ? 0 : last);
        } else if (!compare && stillLate && _step < last) {
            ChangeStep(_step + 1);
        }
        StartJudging();
    }
    if (_calm >= calmBeforeStepUp && _step > 0 && !_comparing) {
        ChangeStep(_step - 1);
        StartJudging();
    }
}

glm::ivec2 RenderScale::WorldSize(glm::ivec2 window) const {
    const float scale = Scale();
    if (scale >= 1.0f) return window;
    return glm::max(glm::ivec2(glm::round(glm::vec2(window) * scale)), glm::ivec2(1));
}

}  // namespace Brezzo
