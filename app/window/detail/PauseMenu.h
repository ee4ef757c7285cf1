#pragma once

#include <glm/glm.hpp>

namespace Brezzo {

class UiPass;

// The small menu Escape opens over the frozen game: a title and the
// buttons to resume, to open the settings and to quit, centred and sized to the window (the same
// share of its shorter side at any size or aspect). Positions are in pixels
// from the bottom-left corner.
class PauseMenu {
public:
    enum class Choice { None, Resume, Settings, Quit };

    struct Box {
        glm::vec2 min{0.0f}, max{0.0f};
        bool Contains(glm::vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= max.x && p.y <= max.y; }
    };
    struct Layout {
        Box panel, title, resume, settings, quit;
        float textSize;
    };
    static Layout LayOut(glm::ivec2 viewport);

    // What a tap at `point` chooses.
    static Choice At(glm::ivec2 viewport, glm::vec2 point);
    static void Draw(UiPass& pass, glm::ivec2 viewport);
};

}  // namespace Brezzo
