#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/Routine.h"
#include "platform/runtime/Transform.h"

namespace Platform {
class MeshRenderer;
class ParticleEmitter;
}  // namespace Platform

// The tornado's look: publishes its top point every frame (the storage
// trails it) and hands it to the body's materials, and fades the tornado in
// and out over a second through the "_Reveal" material parameter.
class TornadoMotion : public Platform::Behaviour {
public:
    // ---- state and level data, in order ----------------------------------
    // World position of the top point, refreshed every frame.
    glm::vec3 topPos{0.0f};
    Platform::Handle<Platform::Transform> topOfTornado;
    // Not read by the game.
    Platform::Handle<Platform::Transform> rootOfTornado;
    std::vector<Platform::Handle<Platform::MeshRenderer>> tornadoMeshRenderers;
    std::vector<Platform::Handle<Platform::ParticleEmitter>> tornadoEmmiters;
    // Not read by the game.
    float _timer = 0.0f;

    // Material parameter ids, looked up on first use.
    static int TopPos();
    static int Reveal();

    // The top point in this object's own space.
    glm::vec3 _shaderTopPos{0.0f};
    // Each emitter's rate when the tornado was created.
    std::vector<float> emmiterStartRate;
    // Shown or fading in; flips at the start of a fade.
    bool _visualEnable = true;

    // Each starts a fade that runs on by itself, one frame per step, for
    // about one second; the first step runs inside the call.
    void EnableTornadoVisual();
    void DisableTornadoVisual();

    void Awake() override;
    void Update() override;

private:
    Platform::Routine FadeIn();
    Platform::Routine FadeOut();
    void SetReveal(float reveal);
    void SetRenderersEnabled(bool enabled);
    void SetEmission(bool enabled);
};
