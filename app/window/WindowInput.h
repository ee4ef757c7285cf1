#pragma once

#include <optional>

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

// The window's event pump as the runtime's input source: at every input
// poll it drains SDL's queue, reports a resize as the new screen size and
// notes a request to close the window.
class WindowInput final : public Platform::InputSource {
public:
    explicit WindowInput(GameWindow& window);

    void Poll(Platform::Input& input, std::int64_t frame) override;
    bool CloseRequested() const { return _closeRequested; }

private:
    GameWindow& _window;
    EventTranslator _translator;
    bool _closeRequested = false;
};

}  // namespace Brezzo
