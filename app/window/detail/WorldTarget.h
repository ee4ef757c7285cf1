#pragma once

#include <glm/vec2.hpp>

#include "app/window/detail/GlResources.h"

namespace Brezzo {

// The picture the world is drawn into when it is drawn smaller than the
// window: colour and depth of one size, made again only when that size
// changes, stretched over the window with linear filtering.
class WorldTarget {
public:
    // Binds a picture of `size` pixels for drawing, with the viewport set.
    void Begin(glm::ivec2 size);
    // Stretches the picture over the window's `window` pixels and binds the
    // window again.
    void Present(glm::ivec2 window);

private:
    GlTexture _color, _depth;
    GlFramebuffer _framebuffer;
    glm::ivec2 _size{0, 0};
};

}  // namespace Brezzo
