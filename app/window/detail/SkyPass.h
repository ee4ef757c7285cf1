#pragma once

#include <glm/glm.hpp>

#include "app/window/detail/GlResources.h"
#include "app/window/detail/WorldLight.h"

namespace Brezzo {

// The sky behind everything: from the horizon's haze up to the sky's top
// colour, as the camera's view sees it, writing no depth. Drawn after the
// opaque world, into the pixels it left empty.
class SkyPass {
public:
    SkyPass();
    void Draw(const glm::mat4& viewProjection, const WorldLight& light);

private:
    GlProgram _program;
    GlVertexArray _empty;
};

}  // namespace Brezzo
