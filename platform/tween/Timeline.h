#pragma once

#include <functional>

#include "platform/runtime/Handle.h"
#include "platform/tween/Tween.h"

namespace Platform {

// A tween made of parts placed at times on its own clock: tweens (which
// begin when the timeline reaches their time, reading their start value
// then) and callbacks. It runs as one tween: it advances, is killed and
// completes as a whole, and its duration is the end of its last part.
//
// Parts are added before the timeline begins, that is, in the frame it was
// started in; a tween added to it leaves the engine's own list:
//     Timeline shake = StartTimeline(card);
//     shake.Insert(0.0f, ScaleTo(card, 1.1f, 0.05f))
//          .Insert(0.0f, RotateTo(card, {0, 0, 20}, 0.1f).SetEase(Ease::InOutCubic))
//          .Insert(0.1f, RotateTo(card, {0, 0, -20}, 0.2f).SetEase(Ease::InOutCubic))
//          .InsertCallback(0.3f, [&] { canPressAgain = true; });
//
// The timeline's clock is linear unless an easing is set on it. A part whose
// own target is destroyed drops out silently; the timeline goes on. Killing
// the tweens of any target that a part animates kills the whole timeline.
class Timeline : public Tween {
public:
    Timeline() = default;
    explicit Timeline(const Tween& tween) : Tween(tween) {}

    // Places `tween` at `time` seconds; its own delay counts from there.
    // A tween that has begun, is finished, belongs to another timeline or
    // holds this one is a std::logic_error.
    Timeline& Insert(float time, const Tween& tween);
    // At the end of everything placed so far.
    Timeline& Append(const Tween& tween);
    // At the time of the part placed last, to run alongside it.
    Timeline& Join(const Tween& tween);
    Timeline& InsertCallback(float time, std::function<void()> callback);
    Timeline& AppendCallback(std::function<void()> callback);
    // Leaves a pause at the end.
    Timeline& AppendInterval(float seconds);
};

// A new, empty timeline of `target` in the current runtime's engine.
Timeline StartTimeline(const EngineObject& target);

}  // namespace Platform
