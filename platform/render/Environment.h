#pragma once

#include <glm/glm.hpp>

#include "platform/content/Color.h"
#include "platform/runtime/Component.h"

namespace Platform {

template <class T>
class TypeBuilder;

// How an area's world is lit and what lies round it: the sky from its
// horizon up, the land that runs out to the horizon, the haze that blends
// far things into the sky, the sun and the light that fills its shadows.
// A camera's image takes the environment standing nearest to it.
class Environment final : public Component {
public:
    glm::vec4 SkyTop() const { return _skyTop.ToVec4(); }
    glm::vec4 SkyHorizon() const { return _skyHorizon.ToVec4(); }
    glm::vec4 LandColor() const { return _landColor.ToVec4(); }
    float FogStart() const { return _fogStart; }
    float FogEnd() const { return _fogEnd; }
    // A unit vector pointing at the sun.
    glm::vec3 TowardsSun() const;
    glm::vec4 SunColor() const { return _sunColor.ToVec4(); }
    glm::vec4 AmbientSky() const { return _ambientSky.ToVec4(); }
    glm::vec4 AmbientGround() const { return _ambientGround.ToVec4(); }
    // How much of the sun a shadow takes away, 0 to 1.
    float ShadowStrength() const { return _shadowStrength; }

    static void Describe(TypeBuilder<Environment>& type);

private:
    Color _skyTop{0.36f, 0.62f, 0.92f, 1.0f};
    Color _skyHorizon{0.78f, 0.89f, 0.98f, 1.0f};
    Color _landColor{0.47f, 0.63f, 0.42f, 1.0f};
    float _fogStart = 45.0f;
    float _fogEnd = 140.0f;
    glm::vec3 _sunDirection{0.45f, 1.0f, -0.55f};
    Color _sunColor{1.0f, 0.96f, 0.88f, 1.0f};
    Color _ambientSky{0.62f, 0.7f, 0.82f, 1.0f};
    Color _ambientGround{0.42f, 0.4f, 0.36f, 1.0f};
    float _shadowStrength = 0.6f;
};

}  // namespace Platform
