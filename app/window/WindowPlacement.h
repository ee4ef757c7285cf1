#pragma once

#include <array>
#include <string_view>

#include <glm/vec2.hpp>

namespace Brezzo {

class GameWindow;

// The window's size and place, kept between runs as shared variables in the
// save folder (Cref/Window in the level data), beside the full screen of the
// settings. A size of 0 means none was kept yet: the window keeps the size
// it opened with.
class WindowPlacement {
public:
    // The variables' Ids: they belong to the desktop a game ran on, not to
    // its play, so a replay elsewhere leaves them out of what it compares.
    static constexpr std::array<std::string_view, 4> variableIds{"windowWidth", "windowHeight", "windowX", "windowY"};

    // Reads what the last run kept and puts the window there, before full
    // screen is applied. Needs the runtime (the save folder) and the mounted
    // level data.
    void Restore(GameWindow& window);
    // Notes the windowed size and place before the window goes full screen,
    // which would report the display's instead.
    void BeforeFullScreen(const GameWindow& window);
    // Saves the window's size and place as they are now, or as they were
    // before it went full screen.
    void Keep(const GameWindow& window) const;

private:
    glm::ivec2 _windowedPosition{0};
    glm::ivec2 _windowedSize{0};
    bool _noted = false;
};

}  // namespace Brezzo
