#pragma once

#include <random>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "app/window/detail/GlResources.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/runtime/Handle.h"

namespace Platform {
class Camera;
class Runtime;
}  // namespace Platform

namespace Brezzo {

// A cheap stand-in for the particle effects: each emitter sends round
// sprites out of its position in a cone around its forward axis, which fly
// straight and fade over their lifetime. Particles live in world space, so
// a moving emitter leaves a trail. The simulation runs on frame time, once
// per frame, whichever camera draws.
class ParticlePass {
public:
    ParticlePass();
    // Advances every emitter's particles by the frame's time.
    void Simulate(Platform::Runtime& runtime);
    void Draw(const Platform::Camera& camera, glm::ivec2 viewport);

    // Particles beyond this per emitter are not sent out.
    static constexpr std::size_t maximumParticles = 4000;

private:
    struct Particle {
        glm::vec3 position, velocity;
        float age, lifetime;
    };
    struct EmitterState {
        Platform::Handle<Platform::ParticleEmitter> emitter;
        std::vector<Particle> particles;
        float pending = 0.0f;  // fractional particles owed to the rate
    };

    GlProgram _program;
    GlStream _stream;
    std::unordered_map<const Platform::ParticleEmitter*, EmitterState> _emitters;
    std::minstd_rand _random{20240611u};
    std::vector<float> _vertices;
};

}  // namespace Brezzo
