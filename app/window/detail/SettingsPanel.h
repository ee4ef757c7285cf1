#pragma once

#include <array>
#include <string>

#include <glm/glm.hpp>

#include "app/window/detail/PauseMenu.h"

class GameSettings;

namespace Brezzo {

class UiPass;

// The settings over the frozen game, opened from the pause menu or the
// start screen's gear: a row for each setting with its value, minus and plus
// for the volumes, a tap on the value for the others (which steps to the
// next one), and a button back. Every change is made, saved and applied at
// once. Laid out like the pause menu, in the same share of the window's
// shorter side at any size. Positions are in pixels from the bottom-left
// corner.
class SettingsPanel {
public:
    using Box = PauseMenu::Box;

    enum class Row {
        EffectsVolume,
        MusicVolume,
        Haptics,
        Shadows,
        RenderScale,
        VerticalSync,
        FullScreen,
        Language,
        Count
    };
    static constexpr std::size_t rowCount = static_cast<std::size_t>(Row::Count);

    struct RowLayout {
        Box label;
        // The value, or for a volume the space between its two buttons.
        Box value;
        // Volumes only.
        Box down, up;
    };
    struct Layout {
        Box panel, title, back;
        std::array<RowLayout, rowCount> rows;
        float textSize;
    };
    static Layout LayOut(glm::ivec2 viewport);

    enum class Choice { None, Down, Up, Next, Back };
    struct Tap {
        Choice choice = Choice::None;
        Row row = Row::Count;
    };
    static Tap At(glm::ivec2 viewport, glm::vec2 point);
    // Makes the change a tap chose; false for Back and for a tap on nothing.
    static bool Apply(const Tap& tap, GameSettings& settings);

    // What each row shows, as the player reads it in the language in use.
    static std::string Label(Row row);
    static std::string Value(Row row, const GameSettings& settings);
    static std::string Title();
    static std::string BackText();

    static void Draw(UiPass& pass, glm::ivec2 viewport, const GameSettings& settings);
};

}  // namespace Brezzo
