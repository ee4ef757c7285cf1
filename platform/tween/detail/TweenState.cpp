#include "platform/tween/detail/TweenState.h"

#include <utility>

namespace Platform {

namespace {
// Sums of frame times drift by float error: an end or a start that is due
// within this margin counts as reached, so 9 frames of 0.05 s end 0.45 s.
constexpr float timeTolerance = 1e-5f;
}  // namespace

void TweenState::BeginIfWaiting() {
    if (phase != Phase::Waiting) return;
    phase = Phase::Running;
    driver->Begin();
}

void TweenState::AdvanceTo(float time) {
    if (Finished()) return;
    if (!TargetAlive()) {
        phase = Phase::Killed;
        return;
    }
    elapsed = time;
    if (elapsed + timeTolerance < delay) return;
    BeginIfWaiting();
    const float moving = elapsed - delay;
    if (moving + timeTolerance >= duration) {
        Finish();
        return;
    }
    driver->Apply(Evaluate(ease, moving / duration));
}

void TweenState::Complete() {
    if (Finished()) return;
    if (!TargetAlive()) {
        phase = Phase::Killed;
        return;
    }
    elapsed = TotalTime();
    BeginIfWaiting();
    Finish();
}

void TweenState::Release() {
    Kill();
    // Moved out first: a timeline's driver releases its parts as it goes.
    auto callback = std::exchange(onComplete, nullptr);
    auto released = std::move(driver);
}

void TweenState::Finish() {
    driver->Finish();
    // A timeline's parts may have killed it on the way to its end.
    if (Finished()) return;
    phase = Phase::Completed;
    // Completed before the call: the callback may kill, complete or start
    // tweens of the same target, this one included, without looping back.
    if (auto callback = std::exchange(onComplete, nullptr)) callback();
}

}  // namespace Platform
