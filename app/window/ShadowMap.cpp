#include "app/window/ShadowMap.h"

#include <cmath>
#include <stdexcept>

#include <glm/gtc/matrix_transform.hpp>

namespace Brezzo {

ShadowMap::ShadowMap() : _depth(MakeTexture()), _framebuffer(MakeFramebuffer()) {
    glBindTexture(GL_TEXTURE_2D, _depth.Get());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    // Linear comparison: the driver blends four depth tests per lookup.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
    const float lit[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, lit);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer.Get());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _depth.Get(), 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) throw std::runtime_error("the OpenGL driver cannot draw a shadow map");
}

void ShadowMap::Begin(const glm::vec3& focus, const glm::vec3& towardsSun) {
    // The sun's view turns with nothing but the sun, and its centre moves in
    // whole texels, so shadow edges hold still as the camera moves.
    const glm::vec3 up = std::abs(towardsSun.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const glm::mat4 orientation = glm::lookAt(glm::vec3(0.0f), -towardsSun, up);
    const float texel = 2.0f * radius / static_cast<float>(size);
    glm::vec3 centre = glm::vec3(orientation * glm::vec4(focus, 1.0f));
    centre.x = std::floor(centre.x / texel) * texel;
    centre.y = std::floor(centre.y / texel) * texel;
    const float depth = 120.0f;
    const glm::mat4 projection = glm::ortho(centre.x - radius, centre.x + radius, centre.y - radius,
                                            centre.y + radius, -centre.z - depth, -centre.z + depth);
    _lightViewProjection = projection * orientation;

    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer.Get());
    glViewport(0, 0, size, size);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    // Depths pushed back a little, more on slopes, so that lit faces do not
    // shadow themselves.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
}

void ShadowMap::End(glm::ivec2 viewport) const {
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, viewport.x, viewport.y);
}

}  // namespace Brezzo
