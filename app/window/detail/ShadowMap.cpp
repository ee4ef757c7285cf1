#include "app/window/detail/ShadowMap.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <glm/gtc/matrix_transform.hpp>

namespace Brezzo {

ShadowMap::Target ShadowMap::MakeTarget() const {
    Target target{MakeTexture(), MakeFramebuffer()};
    glBindTexture(GL_TEXTURE_2D, target.depth.Get());
    // Sixteen bits: 240 world units deep, that is steps of 4 mm, far finer
    // than the depth bias; half the memory to copy and to test per frame.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, _size, _size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT,
                 nullptr);
    // Linear comparison: the driver blends four depth tests per lookup.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Beyond its edges the lit shader reads sunlight itself (ES has no
    // border colour to say so).
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer.Get());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, target.depth.Get(), 0);
    const GLenum noColour = GL_NONE;
    glDrawBuffers(1, &noColour);
    glReadBuffer(GL_NONE);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // Nothing casts a shadow until something is drawn.
    glClear(GL_DEPTH_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) throw std::runtime_error("the OpenGL driver cannot draw a shadow map");
    return target;
}

int ShadowMap::SizeFor(int chosen, float renderScale) {
    if (chosen <= 0) return 0;
    // Whole steps of 64 texels, so that a scale moving a little keeps the
    // picture (a new one is drawn from nothing), and never under 256.
    const float scaled = static_cast<float>(chosen) * std::clamp(renderScale, 0.0f, 1.0f) / 64.0f;
    return std::min(chosen, std::max(256, static_cast<int>(std::lround(scaled)) * 64));
}

ShadowMap::ShadowMap(int size) : _size(size), _stillTarget(MakeTarget()), _frameTarget(MakeTarget()) {}

void ShadowMap::Fit(const glm::vec3& focus, const glm::vec3& towardsSun) {
    // The sun's view turns with nothing but the sun, and its centre moves in
    // whole steps (whole texels too), so shadow edges hold still as the
    // camera moves.
    const glm::vec3 up = std::abs(towardsSun.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const glm::mat4 orientation = glm::lookAt(glm::vec3(0.0f), -towardsSun, up);
    glm::vec3 centre = glm::vec3(orientation * glm::vec4(focus, 1.0f));
    centre = glm::round(centre / Step()) * Step();
    const float depth = 120.0f;
    const glm::mat4 projection = glm::ortho(centre.x - radius, centre.x + radius, centre.y - radius, centre.y + radius,
                                            -centre.z - depth, -centre.z + depth);
    _lightViewProjection = projection * orientation;
    _moved = false;
}

void ShadowMap::BeginDrawing() const {
    glViewport(0, 0, _size, _size);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    // Depths pushed back a little, more on slopes, so that lit faces do not
    // shadow themselves.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
}

void ShadowMap::BeginStill() {
    glBindFramebuffer(GL_FRAMEBUFFER, _stillTarget.framebuffer.Get());
    BeginDrawing();
    glClear(GL_DEPTH_BUFFER_BIT);
}

glm::ivec4 ShadowMap::Footprint(const glm::vec3& centre, float reach) const {
    // The sun's view is orthographic: a ball's picture is a disc of the same
    // size wherever it is. A texel more each way for rounding.
    const glm::vec2 middle =
        (glm::vec2(_lightViewProjection * glm::vec4(centre, 1.0f)) * 0.5f + 0.5f) * static_cast<float>(_size);
    const float half = reach / (2.0f * radius) * static_cast<float>(_size) + 1.0f;
    const glm::ivec2 low = glm::clamp(glm::ivec2(glm::floor(middle - half)), 0, _size);
    const glm::ivec2 high = glm::clamp(glm::ivec2(glm::ceil(middle + half)), 0, _size);
    return {low, high};
}

void ShadowMap::BeginRepaint(const glm::ivec4& area) {
    glBindFramebuffer(GL_FRAMEBUFFER, _stillTarget.framebuffer.Get());
    BeginDrawing();
    glEnable(GL_SCISSOR_TEST);
    glScissor(area.x, area.y, area.z - area.x, area.w - area.y);
    glClear(GL_DEPTH_BUFFER_BIT);
}

void ShadowMap::BeginMoving() {
    // A blit is cut to the scissor box too.
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _stillTarget.framebuffer.Get());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _frameTarget.framebuffer.Get());
    glBlitFramebuffer(0, 0, _size, _size, 0, 0, _size, _size, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, _frameTarget.framebuffer.Get());
    BeginDrawing();
    _moved = true;
}

void ShadowMap::End(glm::ivec2 viewport) {
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, viewport.x, viewport.y);
}

}  // namespace Brezzo
