#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/window/VectorPainter.h"

namespace Brezzo {

// How a sprite covers an image's rectangle.
enum class SpriteFit : std::uint8_t {
    Sliced,   // corners kept round and sharp, edges and middle stretched (panels, buttons, bars)
    Icon,     // the whole picture, as large as fits without distortion, centred
    Stretch,  // the whole picture stretched over the rectangle (backgrounds, floors)
};

// One sprite of the game's interface, drawn in code from vector shapes.
struct SpriteArt {
    std::string name;
    int pixels;  // the square it is painted at
    SpriteFit fit;
    // Sliced sprites: the share of the square at each edge that is not
    // stretched.
    float border;
    std::function<void(VectorPainter&)> draw;
};

// Every sprite the interface names, and the plain rounded panel that
// stands in for names it does not know.
const std::vector<SpriteArt>& GameSprites();
inline constexpr const char* fallbackSprite = "plain-panel";

}  // namespace Brezzo
