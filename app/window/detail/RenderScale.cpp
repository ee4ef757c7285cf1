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
}  // namespace

void RenderScale::Choose(float choice) {
    const bool automatic = !(choice > 0.0f);
    if (automatic == _automatic && (automatic || choice == _chosen)) return;
    _automatic = automatic;
    _chosen = automatic ? 1.0f : std::clamp(choice, lowestChoice, steps.front());
    _frames = _late = _calm = 0;
}

void RenderScale::AddFrame(double interval, double work, double period) {
    if (!_automatic || period <= 0.0 || interval > stall) return;
    const bool late = interval > period * lateBy;
    const double grown = _step > 0 ? work * std::pow(steps[_step - 1] / steps[_step], 2.0f) : work;
    _calm = !late && grown < period * roomShare ? _calm + 1 : 0;
    _late += late ? 1 : 0;
    if (++_frames >= judged) {
        if (_late >= lateEnough && _step + 1 < steps.size()) {
            ++_step;
            _calm = 0;
        }
        _frames = _late = 0;
    }
    if (_calm >= calmBeforeStepUp && _step > 0) {
        --_step;
        _calm = 0;
        _frames = _late = 0;
    }
}

glm::ivec2 RenderScale::WorldSize(glm::ivec2 window) const {
    const float scale = Scale();
    if (scale >= 1.0f) return window;
    return glm::max(glm::ivec2(glm::round(glm::vec2(window) * scale)), glm::ivec2(1));
}

}  // namespace Brezzo
