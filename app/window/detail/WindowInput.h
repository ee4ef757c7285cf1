#pragma once

#include <optional>
#include <vector>

#include <SDL_events.h>
#include <glm/vec2.hpp>

#include "app/window/detail/GameControllers.h"
#include "platform/runtime/Input.h"

namespace Brezzo {

class GameWindow;

// A game controller's stick as a direction, x right and y up, no longer
// than 1, from SDL's axis values (y down). Within the dead zone, where worn
// sticks rest and cheap ones report noise, it is zero; beyond it the
// direction grows from 0 so that no step is felt at its edge.
glm::vec2 StickDirection(int x, int y);

// Turns SDL events into the runtime's input events. The pointer is the left
// mouse button, the first finger down (further fingers are ignored until it
// lifts) or a controller's south button (a tap in the middle of the screen),
// in pixels with the origin at the bottom-left corner, y up. A controller's
// left stick steers as the joystick does.
class EventTranslator {
public:
    // Window coordinates (mouse events) and pixels (the drawable).
    void SetSizes(glm::ivec2 windowSize, glm::ivec2 drawableSize);
    std::optional<Platform::InputEvent> Translate(const SDL_Event& event);
    // The stick at rest and the south button let go: the controller that
    // held them is gone. None when neither was in use.
    std::vector<Platform::InputEvent> ControllerGone();

private:
    glm::vec2 FromWindow(int x, int y) const;
    glm::vec2 FromTouch(float x, float y) const;
    std::optional<Platform::InputEvent> TranslateStick(const SDL_ControllerAxisEvent& axis);

    glm::vec2 _windowSize{1.0f};
    glm::vec2 _drawableSize{1.0f};
    std::optional<SDL_FingerID> _finger;
    bool _buttonHeld = false;
    glm::ivec2 _stickAxes{0};
    glm::vec2 _stick{0.0f};
};

// What the window answers itself rather than passing to the game: Escape
// or a controller's Start (pause or resume), F11 (full screen), F3 (the
// frame meter) and the window losing the keyboard's focus.
struct WindowRequests {
    bool pause = false;
    bool fullScreen = false;
    bool frameMeter = false;
    bool focusLost = false;
};

// The window's event pump as the runtime's input source: at every input
// poll it drains SDL's queue, reports a resize as the new screen size and
// notes a request to close the window and the window's own requests.
class WindowInput final : public Platform::InputSource {
public:
    explicit WindowInput(GameWindow& window);

    void Poll(Platform::Input& input, std::int64_t frame) override;
    // While the game stands paused, instead of Poll: drains SDL's queue and
    // returns where the pointer was pressed, in pixels from the bottom-left
    // corner. The game sees none of it; a resize reaches it at the next Poll.
    std::vector<glm::vec2> PollPaused();
    bool CloseRequested() const { return _closeRequested; }
    // The requests since the last call.
    WindowRequests TakeRequests();

private:
    // Handles what the window answers itself; true when the event was one.
    bool HandleWindowEvent(const SDL_Event& event);

    GameWindow& _window;
    GameControllers _controllers;
    EventTranslator _translator;
    // What a controller that went was still holding, let go at the next Poll.
    std::vector<Platform::InputEvent> _pendingEvents;
    bool _closeRequested = false;
    WindowRequests _requests;
    std::optional<glm::vec2> _pendingScreen;
};

}  // namespace Brezzo
