#pragma once

#include "platform/runtime/Handle.h"

namespace Platform {

// What one kind of tween does with its progress: the tween engine owns the
// clock and the easing, a driver reads the start value and writes values.
class TweenDriver {
public:
    TweenDriver() = default;
    TweenDriver(const TweenDriver&) = delete;
    TweenDriver& operator=(const TweenDriver&) = delete;
    virtual ~TweenDriver() = default;

    // Once, when the tween begins to move (after its delay): reads the
    // value it starts from.
    virtual void Begin() = 0;
    // Eased progress: 0 at the start, 1 at the end; back and elastic easings
    // go beyond both on the way.
    virtual void Apply(float progress) = 0;
    // At the end (also when completed at once): the exact end value.
    virtual void Finish() { Apply(1.0f); }
    // Whether the tween animates `target` beyond its own named target
    // (timelines: through any of their parts).
    virtual bool Animates(const Lifetime* /*target*/) const { return false; }
};

}  // namespace Platform
