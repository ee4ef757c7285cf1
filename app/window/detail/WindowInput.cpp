#include "app/window/detail/WindowInput.h"

#include <algorithm>
#include <utility>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "app/window/GameWindow.h"
#include "app/window/detail/KeyMap.h"

namespace Brezzo {

using Platform::InputEvent;
using Platform::Key;

namespace {
// A fifth of the stick's travel: well past the rest position of a worn
// stick, still a small lean for a deliberate one.
constexpr float stickDeadZone = 0.2f;
constexpr float axisFull = 32767.0f;
}  // namespace

glm::vec2 StickDirection(int x, int y) {
    const glm::vec2 lean = glm::clamp(glm::vec2(static_cast<float>(x), -static_cast<float>(y)) / axisFull,
                                      glm::vec2(-1.0f), glm::vec2(1.0f));
    const float length = glm::length(lean);
    if (length <= stickDeadZone) return glm::vec2(0.0f);
    // A square stick's corner reaches past 1: the joystick's input never does.
    const float grown = std::min(1.0f, (length - stickDeadZone) / (1.0f - stickDeadZone));
    return lean / length * grown;
}

void EventTranslator::SetSizes(glm::ivec2 windowSize, glm::ivec2 drawableSize) {
    _windowSize = glm::max(glm::vec2(windowSize), glm::vec2(1.0f));
    _drawableSize = glm::max(glm::vec2(drawableSize), glm::vec2(1.0f));
}

glm::vec2 EventTranslator::FromWindow(int x, int y) const {
    // Pixel centres, so the top row of window coordinates lands inside the
    // screen rather than on its edge.
    const glm::vec2 scale = _drawableSize / _windowSize;
    return {(static_cast<float>(x) + 0.5f) * scale.x, _drawableSize.y - (static_cast<float>(y) + 0.5f) * scale.y};
}

glm::vec2 EventTranslator::FromTouch(float x, float y) const {
    return {x * _drawableSize.x, (1.0f - y) * _drawableSize.y};
}

std::optional<InputEvent> EventTranslator::Translate(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeat is no new press: the key is still held.
            if (event.key.repeat != 0) return std::nullopt;
            const Key key = KeyForScancode(event.key.keysym.scancode);
            if (key == Key::None) return std::nullopt;
            return InputEvent{event.type == SDL_KEYDOWN ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp, key};
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || _finger ||
                _buttonHeld)
                return std::nullopt;
            return InputEvent{
                event.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::PointerDown : InputEvent::Kind::PointerUp,
                Key::None, FromWindow(event.button.x, event.button.y)};
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID || _finger || _buttonHeld) return std::nullopt;
            return InputEvent{InputEvent::Kind::PointerMove, Key::None, FromWindow(event.motion.x, event.motion.y)};
        case SDL_FINGERDOWN:
            if (_finger || _buttonHeld) return std::nullopt;
            _finger = event.tfinger.fingerId;
            return InputEvent{InputEvent::Kind::PointerDown, Key::None, FromTouch(event.tfinger.x, event.tfinger.y)};
        case SDL_FINGERMOTION:
            if (_finger != event.tfinger.fingerId) return std::nullopt;
            return InputEvent{InputEvent::Kind::PointerMove, Key::None, FromTouch(event.tfinger.x, event.tfinger.y)};
        case SDL_FINGERUP:
            if (_finger != event.tfinger.fingerId) return std::nullopt;
            _finger.reset();
            return InputEvent{InputEvent::Kind::PointerUp, Key::None, FromTouch(event.tfinger.x, event.tfinger.y)};
        case SDL_CONTROLLERAXISMOTION: return TranslateStick(event.caxis);
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            if (event.cbutton.button != SDL_CONTROLLER_BUTTON_A || _finger) return std::nullopt;
            const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
            if (down == _buttonHeld) return std::nullopt;
            _buttonHeld = down;
            return InputEvent{down ? InputEvent::Kind::PointerDown : InputEvent::Kind::PointerUp, Key::None,
                              _drawableSize * 0.5f};
        }
        default: return std::nullopt;
    }
}

std::optional<InputEvent> EventTranslator::TranslateStick(const SDL_ControllerAxisEvent& axis) {
    if (axis.axis == SDL_CONTROLLER_AXIS_LEFTX)
        _stickAxes.x = axis.value;
    else if (axis.axis == SDL_CONTROLLER_AXIS_LEFTY)
        _stickAxes.y = axis.value;
    else
        return std::nullopt;
    // Noise within the dead zone changes nothing, so it sends nothing.
    const glm::vec2 stick = StickDirection(_stickAxes.x, _stickAxes.y);
    if (stick == _stick) return std::nullopt;
    _stick = stick;
    return InputEvent{InputEvent::Kind::Stick, Key::None, stick};
}

std::vector<InputEvent> EventTranslator::ControllerGone() {
    std::vector<InputEvent> events;
    _stickAxes = glm::ivec2(0);
    if (_stick != glm::vec2(0.0f)) events.push_back({InputEvent::Kind::Stick, Key::None, glm::vec2(0.0f)});
    _stick = glm::vec2(0.0f);
    if (_buttonHeld) events.push_back({InputEvent::Kind::PointerUp, Key::None, _drawableSize * 0.5f});
    _buttonHeld = false;
    return events;
}

WindowInput::WindowInput(GameWindow& window) : _window(window) {
    _translator.SetSizes(_window.Size(), _window.DrawableSize());
}

bool WindowInput::HandleWindowEvent(const SDL_Event& event) {
    if (event.type == SDL_QUIT) {
        _closeRequested = true;
        return true;
    }
    if (event.type == SDL_WINDOWEVENT) {
        // Hidden or minimised (a browser's tab put out of sight) pauses as
        // losing the focus does.
        const Uint8 what = event.window.event;
        if (what == SDL_WINDOWEVENT_FOCUS_LOST || what == SDL_WINDOWEVENT_HIDDEN || what == SDL_WINDOWEVENT_MINIMIZED)
            _requests.focusLost = true;
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            const glm::ivec2 drawable = _window.DrawableSize();
            _translator.SetSizes(_window.Size(), drawable);
            // A window shrunk to nothing keeps the last real screen, so the
            // interface keeps its layout for when it comes back.
            if (drawable.x > 0 && drawable.y > 0) _pendingScreen = glm::vec2(drawable);
        }
        return true;
    }
    if (_controllers.Handle(event)) {
        // The stick and the button it held go back to rest; another
        // controller still plugged in says where it stands at its next move.
        if (event.type == SDL_CONTROLLERDEVICEREMOVED)
            for (const InputEvent& letGo : _translator.ControllerGone()) _pendingEvents.push_back(letGo);
        return true;
    }
    if (event.type == SDL_CONTROLLERBUTTONDOWN || event.type == SDL_CONTROLLERBUTTONUP) {
        if (event.cbutton.button != SDL_CONTROLLER_BUTTON_START) return false;
        if (event.type == SDL_CONTROLLERBUTTONDOWN) _requests.pause = true;
        return true;
    }
    if (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) {
        const SDL_Scancode code = event.key.keysym.scancode;
        if (code != SDL_SCANCODE_ESCAPE && code != SDL_SCANCODE_F11 && code != SDL_SCANCODE_F3) return false;
        if (event.type == SDL_KEYDOWN && event.key.repeat == 0) {
            if (code == SDL_SCANCODE_ESCAPE) _requests.pause = true;
            if (code == SDL_SCANCODE_F11) _requests.fullScreen = true;
            if (code == SDL_SCANCODE_F3) _requests.frameMeter = true;
        }
        return true;
    }
    return false;
}

void WindowInput::Poll(Platform::Input& input, std::int64_t) {
    // A resize while paused, then each in its place among the events.
    auto queueScreen = [&] {
        if (!_pendingScreen) return;
        input.Queue({InputEvent::Kind::ScreenSize, Key::None, *_pendingScreen});
        _pendingScreen.reset();
    };
    const auto queuePending = [&] {
        queueScreen();
        for (const InputEvent& pending : _pendingEvents) input.Queue(pending);
        _pendingEvents.clear();
    };
    queuePending();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (HandleWindowEvent(event)) {
            queuePending();
            continue;
        }
        if (std::optional<InputEvent> translated = _translator.Translate(event)) input.Queue(*translated);
    }
}

std::vector<glm::vec2> WindowInput::PollPaused() {
    std::vector<glm::vec2> presses;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (HandleWindowEvent(event)) continue;
        // Through the translator, so a finger lifted here is not still down
        // for the game.
        const std::optional<InputEvent> translated = _translator.Translate(event);
        if (translated && translated->kind == InputEvent::Kind::PointerDown) presses.push_back(translated->position);
    }
    return presses;
}

WindowRequests WindowInput::TakeRequests() { return std::exchange(_requests, WindowRequests{}); }

}  // namespace Brezzo
