#pragma once

#include <optional>
#include <vector>

#include <SDL_events.h>
#include <glm/vec2.hpp>

#include "platform/runtime/Input.h"

namespace Brezzo {

class GameWindow;

// Turns SDL events into the runtime's input events. The pointer is the left
// mouse button or the first finger down (further fingers are ignored until
// it lifts), in pixels with the origin at the bottom-left corner, y up.
class EventTranslator {
public:
    // Window coordinates (mouse events) and pixels (the drawable).
    void SetSizes(glm::ivec2 windowSize, glm::ivec2 drawableSize);
    std::optional<Platform::InputEvent> Translate(const SDL_Event& event);

private:
    glm::vec2 FromWindow(int x, int y) const;
    glm::vec2 FromTouch(float x, float y) const;

    glm::vec2 _windowSize{1.0f};
    glm::vec2 _drawableSize{1.0f};
    std::optional<SDL_FingerID> _finger;
};

// What the window answers itself rather than passing to the game: Escape
// (pause or resume), F11 (full screen), F3 (the frame meter) and the window
// losing the keyboard's focus.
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
    EventTranslator _translator;
    bool _closeRequested = false;
    WindowRequests _requests;
    std::optional<glm::vec2> _pendingScreen;
};

}  // namespace Brezzo
