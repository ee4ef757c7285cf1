#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "platform/tween/Ease.h"
#include "platform/tween/detail/TweenState.h"

namespace Platform {

// A handle to a tween, returned by every tween maker. Copies watch the same
// tween; once it has finished a handle still tells how it ended, and its
// operations do nothing.
//
// A new tween first moves in the frame after the one it was started in, so
// the easing, delay and callback can be set right after starting it:
//     MoveTo(transform, target, 0.45f).SetEase(Ease::InQuart).OnComplete([&] { ... });
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenState> state) : _state(std::move(state)) {}

    // Waiting for its delay or moving.
    bool IsActive() const;
    bool IsComplete() const;

    Tween& SetEase(Ease ease);
    // By name, as level data gives it ("OutBack", "out-back"); an unknown
    // name is a std::invalid_argument naming it.
    Tween& SetEase(std::string_view easeName);
    // Seconds before it begins; it reads its start value when it begins.
    Tween& SetDelay(float seconds);
    // Runs once when it reaches its end or is completed; never when it is
    // killed or its target is destroyed.
    Tween& OnComplete(std::function<void()> callback);

    // Stops it where it stands, without its callback.
    void Kill();
    // Jumps to the end and runs its callback.
    void Complete();

    float Duration() const;
    float Delay() const;
    Ease GetEase() const;
    // Seconds since it was started, delay included.
    float Elapsed() const;

    const std::shared_ptr<TweenState>& State() const { return _state; }

private:
    std::shared_ptr<TweenState> _state;
};

}  // namespace Platform
