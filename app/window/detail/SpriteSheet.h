#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "app/window/SpriteArt.h"

namespace Brezzo {

// Where a sprite lies in the sheet and how it covers a rectangle.
struct SpriteRegion {
    glm::vec2 uvMin, uvMax;  // v = 0 at the sheet's top row
    SpriteFit fit;
    float border;  // sliced sprites: the kept edge, as a share of the sprite
};

// The sprites painted into one premultiplied RGBA sheet at start-up, each
// in its own cell with a clear gutter so that filtering and mipmaps do not
// bleed one into the next.
class SpriteSheet {
public:
    explicit SpriteSheet(const std::vector<SpriteArt>& sprites);

    // The sprite of that name, or the plain rounded panel for a name the
    // sheet does not hold.
    const SpriteRegion& Find(std::string_view name) const;
    bool Has(std::string_view name) const { return _regions.contains(std::string(name)); }

    glm::ivec2 Size() const { return _size; }
    // Premultiplied RGBA, top row first.
    const std::vector<std::uint8_t>& Pixels() const { return _pixels; }

    static constexpr int gutter = 4;

private:
    glm::ivec2 _size{0};
    std::vector<std::uint8_t> _pixels;
    std::unordered_map<std::string, SpriteRegion> _regions;
    const SpriteRegion* _fallback = nullptr;
};

}  // namespace Brezzo
