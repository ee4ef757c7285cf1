#include "app/window/detail/SkyPass.h"

#include <glm/gtc/type_ptr.hpp>

namespace Brezzo {

namespace {
// One triangle over the whole screen, made from the vertex number, at the
// far end of the depth range: drawn after the opaque world with a depth test,
// only the pixels nothing covers are shaded. The ray through each corner is
// found here: with every corner at w = 1 it interpolates exactly across the
// screen, so a pixel only normalises it.
const char* const vertexSource = R"(
uniform mat4 uInverseViewProjection;
out vec3 vRay;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 near = uInverseViewProjection * vec4(corner, -1.0, 1.0);
    vec4 far = uInverseViewProjection * vec4(corner, 1.0, 1.0);
    vRay = far.xyz / far.w - near.xyz / near.w;
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";

const char* const fragmentSource = R"(
in vec3 vRay;
uniform vec3 uTop;
uniform vec3 uHorizon;
out vec4 fragColor;
void main() {
    float up = clamp(normalize(vRay).y, 0.0, 1.0);
    fragColor = vec4(mix(uHorizon, uTop, pow(up, 0.6)), 1.0);
}
)";
}  // namespace

SkyPass::SkyPass() : _program("sky", vertexSource, fragmentSource), _empty(MakeVertexArray()) {}

void SkyPass::Draw(const glm::mat4& viewProjection, const WorldLight& light) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    _program.Use();
    const glm::mat4 inverse = glm::inverse(viewProjection);
    glUniformMatrix4fv(_program.Uniform("uInverseViewProjection"), 1, GL_FALSE, glm::value_ptr(inverse));
    glUniform3fv(_program.Uniform("uTop"), 1, glm::value_ptr(light.skyTop));
    glUniform3fv(_program.Uniform("uHorizon"), 1, glm::value_ptr(light.skyHorizon));
    glBindVertexArray(_empty.Get());
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
}

}  // namespace Brezzo
