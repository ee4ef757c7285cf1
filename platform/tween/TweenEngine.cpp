#include "platform/tween/TweenEngine.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/Runtime.h"

namespace Platform {

TweenEngine::TweenEngine(Runtime& runtime) : _runtime(runtime) {
    // Counting frames at their very start tells a tween started in this
    // frame (before or after the Animation phase) from one started before.
    _frameSystem = _runtime.AddSystem(FramePhase::InputPoll, [this](float) { ++_frame; });
    _animationSystem = _runtime.AddSystem(FramePhase::Animation, [this](float deltaTime) { Advance(deltaTime); });
}

TweenEngine::~TweenEngine() {
    for (const auto& tween : _tweens)
        if (!tween->nested) tween->Release();
    _runtime.RemoveSystem(_frameSystem);
    _runtime.RemoveSystem(_animationSystem);
}

TweenEngine& TweenEngine::Current() { return Runtime::Current().GetService<TweenEngine>(); }

Tween TweenEngine::Start(const EngineObject& target, std::unique_ptr<TweenDriver> driver, float duration) {
    auto state = std::make_shared<TweenState>();
    state->target = target.GetLifetime();
    state->driver = std::move(driver);
    state->duration = std::isfinite(duration) && duration > 0.0f ? duration : 0.0f;
    state->firstFrame = _frame + 1;
    _tweens.push_back(state);
    return Tween(std::move(state));
}

void TweenEngine::Advance(float deltaTime) {
    // Tweens started by callbacks during this pass are appended; they wait
    // for the next frame, as their firstFrame says.
    for (std::size_t i = 0; i < _tweens.size(); ++i) {
        TweenState& tween = *_tweens[i];
        if (tween.nested || tween.Finished() || tween.firstFrame > _frame) continue;
        tween.AdvanceTo(tween.elapsed + deltaTime);
    }
    std::erase_if(_tweens, [](const std::shared_ptr<TweenState>& tween) {
        if (tween->nested) return true;
        if (!tween->Finished()) return false;
        // Handles may keep the state to tell how it ended; what the driver
        // and the callback hold goes now.
        tween->Release();
        return true;
    });
}

std::vector<std::shared_ptr<TweenState>> TweenEngine::Matching(const EngineObject& target) const {
    const Lifetime* key = target.GetLifetime().get();
    std::vector<std::shared_ptr<TweenState>> found;
    for (const auto& tween : _tweens)
        if (!tween->nested && !tween->Finished() && tween->Targets(key)) found.push_back(tween);
    return found;
}

int TweenEngine::Kill(const EngineObject& target) {
    const auto found = Matching(target);
    for (const auto& tween : found) tween->Kill();
    return static_cast<int>(found.size());
}

int TweenEngine::Complete(const EngineObject& target) {
    // Only the tweens running now: callbacks may start new ones on the target.
    const auto found = Matching(target);
    int completed = 0;
    for (const auto& tween : found) {
        if (tween->Finished()) continue;
        tween->Complete();
        ++completed;
    }
    return completed;
}

bool TweenEngine::IsTweening(const EngineObject& target) const { return !Matching(target).empty(); }

std::size_t TweenEngine::ActiveCount() const {
    return static_cast<std::size_t>(std::count_if(
        _tweens.begin(), _tweens.end(), [](const auto& tween) { return !tween->nested && !tween->Finished(); }));
}

int KillTweens(const EngineObject& target) { return TweenEngine::Current().Kill(target); }
int CompleteTweens(const EngineObject& target) { return TweenEngine::Current().Complete(target); }
bool IsTweening(const EngineObject& target) { return TweenEngine::Current().IsTweening(target); }

}  // namespace Platform
