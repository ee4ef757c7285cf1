#pragma once

#include <glm/glm.hpp>

#include "app/window/GlResources.h"

namespace Brezzo {

// The sun's depth picture of the ground round the point the camera looks
// at: what casts shadows draws into it between Begin and End, and the lit
// shaders compare against it.
class ShadowMap {
public:
    ShadowMap();

    // Centres the sun's view on `focus`, covering `radius` world units round
    // it, and binds the depth picture for drawing.
    void Begin(const glm::vec3& focus, const glm::vec3& towardsSun);
    // Back to the window's framebuffer.
    void End(glm::ivec2 viewport) const;

    const glm::mat4& LightViewProjection() const { return _lightViewProjection; }
    GLuint Texture() const { return _depth.Get(); }
    static constexpr int size = 1024;
    static constexpr float radius = 36.0f;

private:
    GlTexture _depth;
    GlFramebuffer _framebuffer;
    glm::mat4 _lightViewProjection{1.0f};
};

}  // namespace Brezzo
