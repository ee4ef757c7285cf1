/*
 * Forwards calls on a handle to the TweenState it shares with the engine, and gives neutral
 * answers when the handle is empty: false, 0 or DefaultEase. The setters write fields that the
 * state reads as it advances, and return the handle itself so that calls chain.
 */
#include "platform/tween/Tween.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace Platform {

bool Tween::IsActive() const {
    const auto& state = _state;
    return state && !state->Finished();
}

bool Tween::IsComplete() const {
    const auto& state = _state;
    return state && state->phase == TweenState::Phase::Completed;
}

Tween& Tween::SetEase(Ease ease) {
    if (const auto& state = _state) state->ease = ease;
    return *this;
}

Tween& Tween::SetEase(std::string_view easeName) {
    const auto ease = ParseEase(easeName);
    // Thrown even for an empty handle, because the name is parsed before the state is looked at.
    if (!ease) throw std::invalid_argument("unknown easing \"" + std::string(easeName) + "\"");
    return SetEase(*ease);
}

Tween& Tween::SetDelay(float seconds) {
    // Negative, infinite and NaN delays become 0; elapsed time would never reach an infinite one.
    if (const auto& state = _state) state->delay = std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    // Replaces an earlier callback; after the tween has finished a new one is dropped, since
    // nothing would run it.
    if (const auto& state = _state; state && !state->Finished()) state->onComplete = std::move(callback);
    return *this;
}

void Tween::Kill() {
    if (const auto& state = _state) state->Kill();
}

void Tween::Complete() {
    if (const auto& state = _state) state->Complete();
}

float Tween::Duration() const {
    const auto& state = _state;
    return state ? state->duration : 0.0f;
}

float Tween::Delay() const {
    const auto& state = _state;
    return state ? state->delay : 0.0f;
}

Ease Tween::GetEase() const {
    const auto& state = _state;
    return state ? state->ease : DefaultEase;
}

float Tween::Elapsed() const {
    const auto& state = _state;
    return state ? state->elapsed : 0.0f;
}

}  // namespace Platform
