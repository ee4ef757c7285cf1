/*
 * Turns queued events into the state the game reads during one frame. BeginFrame clears the
 * went-down and went-up flags and then applies the queue in order, while held keys, pointer
 * position and stick carry over. ScriptedInput feeds that same queue through Poll.
 */
#include "platform/runtime/Input.h"

#include <algorithm>

namespace Platform {

void Input::BeginFrame() {
    _down.reset();
    _up.reset();
    _pointerDown = _pointerUp = false;
    std::vector<InputEvent> events;
    // Emptying the queue first means an event queued by the observer waits for the next frame and
    // cannot disturb the loop.
    events.swap(_queued);
    for (const InputEvent& event : events) {
        if (_observer) _observer(event);
        Apply(event);
    }
}

void Input::Apply(const InputEvent& event) {
    const std::size_t key = Index(event.key);
    switch (event.kind) {
        case InputEvent::Kind::KeyDown:
            // A repeated KeyDown for a key already held does not count as a new press.
            if (!_held[key]) _down[key] = true;
            _held[key] = true;
            break;
        case InputEvent::Kind::KeyUp:
            if (_held[key]) _up[key] = true;
            _held[key] = false;
            break;
        case InputEvent::Kind::PointerDown:
            if (!_pointerHeld) _pointerDown = true;
            _pointerHeld = true;
            _pointerPosition = event.position;
            break;
        case InputEvent::Kind::PointerMove: _pointerPosition = event.position; break;
        case InputEvent::Kind::PointerUp:
            if (_pointerHeld) _pointerUp = true;
            _pointerHeld = false;
            _pointerPosition = event.position;
            break;
        case InputEvent::Kind::ScreenSize:
            _screenWidth = static_cast<int>(event.position.x);
            _screenHeight = static_cast<int>(event.position.y);
            break;
        case InputEvent::Kind::Stick: _stick = event.position; break;
    }
}

void ScriptedInput::At(std::int64_t frame, const InputEvent& event) {
    // Searching past equal frames keeps insertion order: with 3, 5, 5, 8 a new 5 lands before the
    // 8.
    const auto after = std::upper_bound(_events.begin(), _events.end(), frame,
                                        [](std::int64_t f, const Timed& timed) { return f < timed.frame; });
    _events.insert(after, {frame, event});
}

void ScriptedInput::Poll(Input& input, std::int64_t frame) {
    // Events for frames already past are delivered too.
    while (!_events.empty() && _events.front().frame <= frame) {
        input.Queue(_events.front().event);
        _events.pop_front();
    }
}

}  // namespace Platform
