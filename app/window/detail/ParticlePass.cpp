/*
 * Moves simple particles on the CPU and draws them as soft round points. Simulate ages, removes
 * and spawns particles for each emitter, and Draw turns the survivors into one vertex stream for a
 * single draw call. Both share the emitter map, so a frame's Simulate belongs before its Draw.
 * Particles live in world space: once born, they no longer follow their emitter's transform.
 */
#include "app/window/detail/ParticlePass.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/type_ptr.hpp>

#include "platform/render/Camera.h"
#include "platform/runtime/Runtime.h"

namespace Brezzo {

namespace {
// The camera looks down negative z, so -view.z is the depth that shrinks a point; the floor of
// 0.001 avoids dividing by zero at the eye.
const char* const vertexSource = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in float aSize;
uniform mat4 uView;
uniform mat4 uProjection;
uniform float uPixelsPerUnit;
out vec4 vColor;
void main() {
    vec4 view = uView * vec4(aPosition, 1.0);
    vColor = aColor;
    gl_Position = uProjection * view;
    gl_PointSize = max(1.0, aSize * uPixelsPerUnit / max(-view.z, 0.001));
}
)";

// Cuts the square point to a disc whose opacity falls from full at the centre to zero at the rim;
// halfway out it is 1 - 0.25 = 0.75.
const char* const fragmentSource = R"(
in vec4 vColor;
out vec4 fragColor;
void main() {
    float r = length(gl_PointCoord - vec2(0.5)) * 2.0;
    if (r > 1.0) discard;
    fragColor = vec4(vColor.rgb, vColor.a * (1.0 - r * r));
}
)";

// Measured from the emitter's local z axis to the cone's side, so the whole cone opens 50 degrees.
constexpr float coneDegrees = 25.0f;
}  // namespace

ParticlePass::ParticlePass() : _program("particle", vertexSource, fragmentSource) {
    // Eight floats a vertex: position, colour, size. Draw's insert order and its division by 8
    // must match.
    _stream.Attribute(0, 3, 8, 0);
    _stream.Attribute(1, 4, 8, 3);
    _stream.Attribute(2, 1, 8, 7);
}

void ParticlePass::Simulate(Platform::Runtime& runtime) {
    const float dt = runtime.GetTime().FrameTime();
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (Platform::ParticleEmitter* emitter : runtime.FindObjectsOfType<Platform::ParticleEmitter>()) {
        EmitterState& state = _emitters[emitter];
        // Starts afresh for a new entry, and for an emitter found at the address of a destroyed
        // one, which must not inherit its particles.
        if (state.emitter.Get() != emitter) state = {emitter, {}, 0.0f};
    }
    for (auto it = _emitters.begin(); it != _emitters.end();) {
        EmitterState& state = it->second;
        Platform::ParticleEmitter* emitter = state.emitter.Get();
        // A destroyed or hidden emitter takes its particles with it.
        if (!emitter || !emitter->IsActiveAndEnabled()) {
            it = _emitters.erase(it);
            continue;
        }
        for (Particle& p : state.particles) {
            p.age += dt;
            p.position += p.velocity * dt;
        }
        std::erase_if(state.particles, [](const Particle& p) { return p.age >= p.lifetime; });
        if (emitter->EmissionEnabled() && emitter->EmissionRate() > 0.0f && emitter->Lifetime() > 0.0f) {
            // The fraction carries over between frames: a rate of 50 over 0.05 s gives 2.5, so two
            // are born and 0.5 waits.
            state.pending += emitter->EmissionRate() * dt;
            const Platform::Transform& transform = emitter->GetTransform();
            const glm::vec3 origin = transform.Position();
            const float spread = std::tan(glm::radians(coneDegrees));
            while (state.pending >= 1.0f) {
                state.pending -= 1.0f;
                // The birth is already paid for, so a full emitter builds up no backlog to release
                // later.
                if (state.particles.size() >= maximumParticles) continue;
                const float angle = unit(_random) * 6.2831853f;
                // The square root spreads directions evenly over the cone's disc instead of
                // crowding its axis.
                const float radius = std::sqrt(unit(_random)) * spread;
                const glm::vec3 local =
                    glm::normalize(glm::vec3(std::cos(angle) * radius, std::sin(angle) * radius, 1.0f));
                // Spread the burst of a long frame over it, so particles do
                // not clump at the emitter.
                const float head = unit(_random) * dt;
                const glm::vec3 velocity = transform.TransformDirection(local) * emitter->StartSpeed();
                state.particles.push_back({origin + velocity * head, velocity, head, emitter->Lifetime()});
            }
        } else {
            // Stopping drops the leftover fraction, while particles already born live on.
            state.pending = 0.0f;
        }
        ++it;
    }
}

void ParticlePass::Draw(const Platform::Camera& camera, glm::ivec2 viewport) {
    _vertices.clear();
    for (const auto& [key, state] : _emitters) {
        const Platform::ParticleEmitter* emitter = state.emitter.Get();
        if (!emitter) continue;
        const glm::vec4 color = emitter->StartColor();
        const float size = emitter->StartSize();
        for (const Particle& p : state.particles) {
            // Emission demands a positive lifetime, so this never divides by zero.
            const float fade = 1.0f - p.age / p.lifetime;
            _vertices.insert(_vertices.end(), {p.position.x, p.position.y, p.position.z, color.r, color.g, color.b,
                                               color.a * fade, size});
        }
    }
    if (_vertices.empty()) return;
    const glm::mat4 projection = camera.ProjectionMatrix();
    // A world unit at one unit of depth, in pixels.
    const float pixelsPerUnit = projection[1][1] * static_cast<float>(viewport.y) / 2.0f;
    GlApi::EnableProgramPointSize();
    glEnable(GL_DEPTH_TEST);
    // Particles are hidden by solid things but write no depth, so they do not cut holes in one
    // another.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    _program.Use();
    glUniformMatrix4fv(_program.Uniform("uView"), 1, GL_FALSE, glm::value_ptr(camera.ViewMatrix()));
    glUniformMatrix4fv(_program.Uniform("uProjection"), 1, GL_FALSE, glm::value_ptr(projection));
    glUniform1f(_program.Uniform("uPixelsPerUnit"), pixelsPerUnit);
    _stream.Upload(_vertices.data(), _vertices.size());
    glDrawArrays(GL_POINTS, 0, static_cast<GLsizei>(_vertices.size() / 8));
    // Later passes need depth writes, and so does clearing the depth buffer.
    glDepthMask(GL_TRUE);
}

}  // namespace Brezzo
