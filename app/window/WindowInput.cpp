/*
 * Drains SDL's queue and sorts the events: what the window answers itself becomes a flag in
 * _requests or _closeRequested, and the rest goes through EventTranslator. HandleWindowEvent gets
 * each event first, and only what it declines is translated. Poll and PollPaused share the
 * translator and the pending screen size, so finger tracking and resizes carry across a pause.
 * TakeRequests is called after either of them to collect the flags.
 */
#include "app/window/WindowInput.h"

#include <utility>

#include <glm/common.hpp>

#include "app/window/GameWindow.h"
#include "app/window/KeyMap.h"

namespace Brezzo {

using Platform::InputEvent;
using Platform::Key;

void EventTranslator::SetSizes(glm::ivec2 windowSize, glm::ivec2 drawableSize) {
    // Kept at 1 or more because FromWindow divides by the window size, which must not be zero.
    _windowSize = glm::max(glm::vec2(windowSize), glm::vec2(1.0f));
    _drawableSize = glm::max(glm::vec2(drawableSize), glm::vec2(1.0f));
}

glm::vec2 EventTranslator::FromWindow(int x, int y) const {
    // Pixel centres, so the top row of window coordinates lands inside the
    // screen rather than on its edge.
    const glm::vec2 scale = _drawableSize / _windowSize;
    // With an 800 by 600 window and a 1600 by 1200 drawable the scale is 2, so window point 0, 0
    // becomes 1, 1199.
    return {(static_cast<float>(x) + 0.5f) * scale.x, _drawableSize.y - (static_cast<float>(y) + 0.5f) * scale.y};
}

glm::vec2 EventTranslator::FromTouch(float x, float y) const {
    // SDL gives touches as fractions of the window from its top-left corner, so only the drawable
    // size and a flip of y are needed.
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
            // SDL can repeat a touch as mouse events marked SDL_TOUCH_MOUSEID; passing those on
            // would press twice. A real mouse is ignored too while a finger is the pointer.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || _finger)
                return std::nullopt;
            return InputEvent{
                event.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::PointerDown : InputEvent::Kind::PointerUp,
                Key::None, FromWindow(event.button.x, event.button.y)};
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID || _finger) return std::nullopt;
            return InputEvent{InputEvent::Kind::PointerMove, Key::None, FromWindow(event.motion.x, event.motion.y)};
        case SDL_FINGERDOWN:
            if (_finger) return std::nullopt;
            _finger = event.tfinger.fingerId;
            return InputEvent{InputEvent::Kind::PointerDown, Key::None, FromTouch(event.tfinger.x, event.tfinger.y)};
        case SDL_FINGERMOTION:
            // An empty _finger equals no id, so this also drops motion when no finger is being
            // tracked.
            if (_finger != event.tfinger.fingerId) return std::nullopt;
            return InputEvent{InputEvent::Kind::PointerMove, Key::None, FromTouch(event.tfinger.x, event.tfinger.y)};
        case SDL_FINGERUP:
            if (_finger != event.tfinger.fingerId) return std::nullopt;
            _finger.reset();
            return InputEvent{InputEvent::Kind::PointerUp, Key::None, FromTouch(event.tfinger.x, event.tfinger.y)};
        default: return std::nullopt;
    }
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
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) _requests.focusLost = true;
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            const glm::ivec2 drawable = _window.DrawableSize();
            _translator.SetSizes(_window.Size(), drawable);
            // A window shrunk to nothing keeps the last real screen, so the
            // interface keeps its layout for when it comes back.
            if (drawable.x > 0 && drawable.y > 0) _pendingScreen = glm::vec2(drawable);
        }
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
        // Presses, releases and repeats of these three keys are all claimed, so the game sees none
        // of them, though only a first press sets a flag.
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
    // Several resizes during a pause leave one pending size, the latest whose drawable was not
    // empty.
    queueScreen();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (HandleWindowEvent(event)) {
            // Queued at once, so that pointer positions scaled by the new size come after the
            // screen size they belong to.
            queueScreen();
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

// Clears the flags as it returns them, so a request is answered once. Two Escape presses within
// one drain still make a single pause request.
WindowRequests WindowInput::TakeRequests() { return std::exchange(_requests, WindowRequests{}); }

}  // namespace Brezzo
