#pragma once

#include <glm/glm.hpp>

#include "platform/runtime/Behaviour.h"

namespace Platform {

template <class T>
class TypeBuilder;

// A particle effect, as data for the renderer: while enabled and emitting it
// sends out `EmissionRate` particles a second, each living `Lifetime`
// seconds. Switching emission off lets the particles already out live on.
class ParticleEmitter final : public Behaviour {
public:
    bool EmissionEnabled() const { return _emissionEnabled; }
    void SetEmissionEnabled(bool enabled) { _emissionEnabled = enabled; }
    float EmissionRate() const { return _emissionRate; }
    void SetEmissionRate(float particlesPerSecond) { _emissionRate = particlesPerSecond; }

    float Lifetime() const { return _lifetime; }
    void SetLifetime(float seconds) { _lifetime = seconds; }
    float StartSpeed() const { return _startSpeed; }
    void SetStartSpeed(float speed) { _startSpeed = speed; }
    float StartSize() const { return _startSize; }
    void SetStartSize(float size) { _startSize = size; }
    const glm::vec4& StartColor() const { return _startColor; }
    void SetStartColor(const glm::vec4& color) { _startColor = color; }

    static void Describe(TypeBuilder<ParticleEmitter>& type);

private:
    bool _emissionEnabled = true;
    float _emissionRate = 10.0f;
    float _lifetime = 5.0f;
    float _startSpeed = 5.0f;
    float _startSize = 1.0f;
    glm::vec4 _startColor{1.0f};
};

}  // namespace Platform
