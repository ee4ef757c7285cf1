#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/runtime/Handle.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenDriver.h"

namespace Platform {

// The state of one tween, shared by the engine (or the timeline that holds
// it) and the Tween handles that watch it.
struct TweenState {
    enum class Phase : std::uint8_t { Waiting, Running, Completed, Killed };

    // The named target: identity for kill-by-target, liveness for ending
    // silently once it is destroyed. Held, so its block cannot be reused.
    std::shared_ptr<Lifetime> target;
    std::unique_ptr<TweenDriver> driver;
    std::function<void()> onComplete;
    float duration = 0.0f;
    float delay = 0.0f;
    float elapsed = 0.0f;  // since it was started, delay included
    Ease ease = DefaultEase;
    Phase phase = Phase::Waiting;
    bool nested = false;           // a timeline owns it now
    std::uint64_t firstFrame = 0;  // the engine's frame in which it first advances

    bool Finished() const { return phase == Phase::Completed || phase == Phase::Killed; }
    bool TargetAlive() const { return target && target->target != nullptr; }
    bool Targets(const Lifetime* key) const { return target.get() == key || (driver && driver->Animates(key)); }
    float TotalTime() const { return delay + duration; }

    // Moves the tween to `time` since it started: begins it after its delay,
    // writes the eased value, completes it (callback included) at its end.
    // A tween whose target is gone ends silently instead.
    void AdvanceTo(float time);
    // To the end at once, with the callback.
    void Complete();
    // Stops where it stands, without the callback.
    void Kill() {
        if (!Finished()) phase = Phase::Killed;
    }
    // Ends it (killed unless finished) and lets go of the driver and the
    // callback, and so of whatever they hold: a callback may hold a handle
    // to its own tween, which would otherwise keep both alive for ever.
    void Release();

private:
    void BeginIfWaiting();
    void Finish();
};

}  // namespace Platform
