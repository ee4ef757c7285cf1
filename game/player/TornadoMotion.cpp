/*
 * Sends the tornado's top point to its materials each frame and runs the fades as deferred
 * routines on the runtime. Both fades share _visualEnable, which flips before the first wait, so
 * asking again for the state already under way does nothing.
 */
#include "game/player/TornadoMotion.h"

#include "platform/render/MaterialProperty.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/runtime/Runtime.h"

namespace {
constexpr float fadeSeconds = 1.0f;
}

int TornadoMotion::TopPos() {
    static const int id = Platform::MaterialProperty::Id("_TopPos");
    return id;
}

int TornadoMotion::Reveal() {
    static const int id = Platform::MaterialProperty::Id("_Reveal");
    return id;
}

void TornadoMotion::Awake() {
    emmiterStartRate.clear();
    // A null emitter still gets an entry, so indices match tornadoEmmiters.
    for (const auto& emitter : tornadoEmmiters) emmiterStartRate.push_back(emitter ? emitter->EmissionRate() : 0.0f);
}

void TornadoMotion::Update() {
    topPos = topOfTornado->Position();
    _shaderTopPos = GetTransform().InverseTransformPoint(topPos);
    const glm::vec4 shaderTop(_shaderTopPos, 0.0f);
    for (const auto& renderer : tornadoMeshRenderers)
        if (renderer) renderer->GetMaterial().SetVector(TopPos(), shaderTop);
}

void TornadoMotion::EnableTornadoVisual() { GetSceneObject().GetRuntime().StartDeferred(FadeIn()); }

void TornadoMotion::DisableTornadoVisual() { GetSceneObject().GetRuntime().StartDeferred(FadeOut()); }

// The fades belong to no behaviour, so each step first makes sure that the
// tornado is still there.
Platform::Routine TornadoMotion::FadeIn() {
    if (_visualEnable) co_return;
    // Kept in the routine's own frame, so it can still be tested after a wait when the tornado,
    // and with it every member, may be gone.
    const Platform::Handle<TornadoMotion> self(this);
    Platform::Runtime& runtime = GetSceneObject().GetRuntime();
    _visualEnable = true;
    SetEmission(true);
    SetRenderersEnabled(true);
    float t = 0.0f;
    do {
        t += runtime.GetTime().DeltaTime();
        SetReveal(t);
        co_await Platform::WaitForFrame();
        if (!self) co_return;
    } while (t < fadeSeconds);
    // Undoes the overshoot: with 0.4 s frames the steps set 0.4, 0.8 and 1.2.
    SetReveal(1.0f);
    SetRenderersEnabled(true);
}

Platform::Routine TornadoMotion::FadeOut() {
    if (!_visualEnable) co_return;
    const Platform::Handle<TornadoMotion> self(this);
    Platform::Runtime& runtime = GetSceneObject().GetRuntime();
    _visualEnable = false;
    // Particles stop at once, but the renderers stay on until the end, or the body would vanish
    // without fading.
    SetEmission(false);
    float t = 0.0f;
    do {
        t += runtime.GetTime().DeltaTime();
        SetReveal(1.0f - t);
        co_await Platform::WaitForFrame();
        if (!self) co_return;
    } while (t < fadeSeconds);
    // With 0.4 s frames the last step left the value at -0.2.
    SetReveal(0.0f);
    SetRenderersEnabled(false);
}

void TornadoMotion::SetReveal(float reveal) {
    for (const auto& renderer : tornadoMeshRenderers)
        if (renderer) renderer->GetMaterial().SetFloat(Reveal(), reveal);
}

void TornadoMotion::SetRenderersEnabled(bool enabled) {
    for (const auto& renderer : tornadoMeshRenderers)
        if (renderer) renderer->SetEnabled(enabled);
}

void TornadoMotion::SetEmission(bool enabled) {
    for (const auto& emitter : tornadoEmmiters)
        if (emitter) emitter->SetEmissionEnabled(enabled);
}
