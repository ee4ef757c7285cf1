#pragma once

#include <glm/glm.hpp>

namespace Platform {
class Runtime;
}

namespace Brezzo {

// The light and air of the world a camera looks at, taken from the
// environment standing nearest to it. A scene without an environment is lit
// by an environment's defaults but has no sky, land or haze: its camera's
// background shows behind it.
struct WorldLight {
    bool outdoors;
    glm::vec3 skyTop;
    glm::vec3 skyHorizon;  // also the colour far things fade into
    glm::vec3 land;
    float fogStart;
    float fogEnd;
    glm::vec3 towardsSun;
    glm::vec3 sun;
    glm::vec3 ambientSky;
    glm::vec3 ambientGround;
    float shadowStrength;
};

WorldLight LightNear(Platform::Runtime& runtime, const glm::vec3& position);

}  // namespace Brezzo
