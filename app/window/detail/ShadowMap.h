#pragma once

#include <glm/glm.hpp>

#include "app/window/detail/GlResources.h"

namespace Brezzo {

// The sun's depth picture of the ground round the point the camera looks
// at, in two layers: a kept picture of what stands still, drawn again only
// when asked, and the frame's picture, a copy of it with what moves drawn
// over. The lit shaders compare against the frame's picture.
class ShadowMap {
public:
    // `size` texels a side.
    explicit ShadowMap(int size);

    // Centres the sun's view near `focus`, covering at least `radius` less
    // half a `step` world units round it. The centre moves in whole steps,
    // so the view, and with it the kept picture, stays put while the camera
    // moves a little.
    void Fit(const glm::vec3& focus, const glm::vec3& towardsSun);
    // Binds the kept picture, cleared, for drawing what stands still.
    void BeginStill();
    // The texels of the picture a ball in the world may cover, from the
    // corner (x, y) up to (z, w), the far ends excluded; empty (z <= x or
    // w <= y) when it is off the picture.
    glm::ivec4 Footprint(const glm::vec3& centre, float reach) const;
    // Binds the kept picture, cleared inside `area` only (a footprint), for
    // drawing what stands still there again; outside it nothing changes.
    void BeginRepaint(const glm::ivec4& area);
    // Binds the frame's picture, a copy of the kept one, for drawing what
    // moves. Without it the frame's picture is the kept one as it stands.
    void BeginMoving();
    // Back to the window's framebuffer.
    void End(glm::ivec2 viewport);

    const glm::mat4& LightViewProjection() const { return _lightViewProjection; }
    GLuint Texture() const { return (_moved ? _frameTarget : _stillTarget).depth.Get(); }
    int Size() const { return _size; }
    static constexpr int defaultSize = 1024;
    // The side of the picture for a world drawn at `renderScale` of the
    // window when `chosen` texels suit the whole window: as many texels per
    // pixel at any scale, so a smaller world copies and draws fewer of them
    // with its shadows no coarser on screen. 0 stays 0 (no shadows).
    static int SizeFor(int chosen, float renderScale);
    static constexpr float radius = 36.0f;

private:
    struct Target {
        GlTexture depth;
        GlFramebuffer framebuffer;
    };
    Target MakeTarget() const;
    void BeginDrawing() const;
    // The centre of the sun's view moves in steps of 64 texels.
    float Step() const { return 64.0f * 2.0f * radius / static_cast<float>(_size); }

    int _size;

    Target _stillTarget, _frameTarget;
    bool _moved = false;
    glm::mat4 _lightViewProjection{1.0f};
};

}  // namespace Brezzo
