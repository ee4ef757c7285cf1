#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/runtime/Handle.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenDriver.h"

namespace Platform {

class Runtime;

// Runs every tween of one runtime. It advances them by frame time in the
// runtime's Animation phase (after Update and the frame routines).
//
// Timing: a tween counts time from the frame it was started in, as
// WaitForSeconds does: it first moves in the next frame, and completes in the
// first frame whose time is at least its start frame's time plus its delay
// and duration.
//
// Callbacks run inside the Animation phase and may start, kill or complete
// any tween, also of the same target and the calling tween itself.
class TweenEngine {
public:
    explicit TweenEngine(Runtime& runtime);
    TweenEngine(const TweenEngine&) = delete;
    TweenEngine& operator=(const TweenEngine&) = delete;
    ~TweenEngine();

    // The engine of Runtime::Current(), made on first use.
    static TweenEngine& Current();

    // Starts a tween of `target` driven by `driver`. A negative or undefined
    // duration counts as 0: such a tween completes in its first frame.
    Tween Start(const EngineObject& target, std::unique_ptr<TweenDriver> driver, float duration);

    // Every tween of `target` (and every timeline with a part on it) stops
    // where it stands, without callbacks. Returns how many were stopped.
    int Kill(const EngineObject& target);
    // Every tween of `target` jumps to its end and runs its callback.
    int Complete(const EngineObject& target);
    bool IsTweening(const EngineObject& target) const;
    // Tweens started and not yet finished (parts of timelines not counted).
    std::size_t ActiveCount() const;

private:
    void Advance(float deltaTime);
    std::vector<std::shared_ptr<TweenState>> Matching(const EngineObject& target) const;

    Runtime& _runtime;
    std::uint64_t _frameSystem = 0;
    std::uint64_t _animationSystem = 0;
    std::uint64_t _frame = 0;
    std::vector<std::shared_ptr<TweenState>> _tweens;
};

// Shorthands for the current runtime's engine: every tween of `target` (and
// every timeline with a part on it) stopped where it stands without
// callbacks, or completed at once with them. Both return how many ended.
int KillTweens(const EngineObject& target);
int CompleteTweens(const EngineObject& target);
bool IsTweening(const EngineObject& target);

}  // namespace Platform
