/*
 * Paints a vertical two-colour gradient behind the scene with one oversized triangle, whose
 * corners (-1,-1), (3,-1) and (-1,3) cover the screen without a vertex buffer.
 */
#include "app/window/SkyPass.h"

#include <glm/gtc/type_ptr.hpp>

namespace Brezzo {

namespace {
// One triangle over the whole screen, made from the vertex number.
const char* const vertexSource = R"(#version 330 core
out vec2 vScreen;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vScreen = corner;
    gl_Position = vec4(corner, 0.999, 1.0);
}
)";

// Subtracting the unprojected near point from the far one cancels the camera's position, leaving
// only the view direction. The power widens the change near the horizon: a height of 0.1 is
// already about 0.25 of the way to uTop.
const char* const fragmentSource = R"(#version 330 core
in vec2 vScreen;
uniform mat4 uInverseViewProjection;
uniform vec3 uTop;
uniform vec3 uHorizon;
out vec4 fragColor;
void main() {
    vec4 near = uInverseViewProjection * vec4(vScreen, -1.0, 1.0);
    vec4 far = uInverseViewProjection * vec4(vScreen, 1.0, 1.0);
    vec3 ray = normalize(far.xyz / far.w - near.xyz / near.w);
    float up = clamp(ray.y, 0.0, 1.0);
    fragColor = vec4(mix(uHorizon, uTop, pow(up, 0.6)), 1.0);
}
)";
}  // namespace

// The core profile draws nothing without a bound vertex array, even one with no attributes.
SkyPass::SkyPass() : _program("sky", vertexSource, fragmentSource), _empty(MakeVertexArray()) {}

void SkyPass::Draw(const glm::mat4& viewProjection, const WorldLight& light) {
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    _program.Use();
    const glm::mat4 inverse = glm::inverse(viewProjection);
    glUniformMatrix4fv(_program.Uniform("uInverseViewProjection"), 1, GL_FALSE, glm::value_ptr(inverse));
    glUniform3fv(_program.Uniform("uTop"), 1, glm::value_ptr(light.skyTop));
    glUniform3fv(_program.Uniform("uHorizon"), 1, glm::value_ptr(light.skyHorizon));
    glBindVertexArray(_empty.Get());
    glDrawArrays(GL_TRIANGLES, 0, 3);
    // A depth clear obeys this mask too, so it must be back on; depth testing stays off for the
    // caller.
    glDepthMask(GL_TRUE);
}

}  // namespace Brezzo
