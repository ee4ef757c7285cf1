#include "app/window/detail/Renderer.h"

#include <algorithm>

#include "app/window/GameWindow.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/UiSystem.h"

namespace Brezzo {

Renderer::Renderer(Platform::Runtime& runtime, GameWindow& window, const std::filesystem::path& fontFile)
    : _runtime(runtime), _window(window), _interface(fontFile) {
    // The interface system lays out at the render phase too; made first,
    // its layout runs before this draws.
    _runtime.GetService<Platform::UiSystem>();
    _system = _runtime.AddSystem(Platform::FramePhase::Render, [this](float) { Draw(); });
}

Renderer::~Renderer() { _runtime.RemoveSystem(_system); }

void Renderer::DrawWorld(const Platform::Camera& camera, glm::ivec2 viewport, const WorldLight& light, bool sky) {
    _meshes.DrawOpaque(_runtime, camera, light, _shadows);
    if (sky) _sky.Draw(camera.ProjectionMatrix() * camera.ViewMatrix(), light);
    _meshes.DrawSeeThrough(_runtime, camera, light);
    _particles.Draw(camera, viewport);
    _interface.DrawWorldCanvases(_runtime, camera.ProjectionMatrix() * camera.ViewMatrix());
}

void Renderer::SetShadowSize(int texels) {
    _shadowTexels = std::max(texels, 0);
    FitShadowSize();
}

void Renderer::FitShadowSize() {
    const int texels = ShadowMap::SizeFor(_shadowTexels, _scale.Scale());
    if (texels == 0 || texels == _shadows.Size()) return;
    _shadows = ShadowMap(texels);
    _meshes.ForgetKeptShadows();
}

void Renderer::Draw() {
    if (_drawing)
        DrawScene(true);
    else
        _particles.Simulate(_runtime);
}

void Renderer::DrawFrozen() { DrawScene(false); }

void Renderer::DrawScene(bool advance) {
    const glm::ivec2 window = _window.DrawableSize();
    const glm::ivec2 viewport = _scale.WorldSize(window);
    const bool scaled = viewport != window;
    glViewport(0, 0, window.x, window.y);
    glDepthMask(GL_TRUE);
    if (advance) _particles.Simulate(_runtime);
    const Platform::Camera* main = Platform::Camera::Main();
    const glm::vec3 eye = main ? main->GetTransform().Position() : glm::vec3(0.0f);
    WorldLight light = LightNear(_runtime, eye);
    const bool drawShadows = _shadowTexels > 0;
    // Without shadows the sun lights everything, as where no shadow falls.
    if (!drawShadows) light.shadowStrength = 0.0f;
    if (main && drawShadows) {
        FitShadowSize();
        // The sun's picture centres where the camera's view meets the ground.
        const glm::vec3 forward = main->GetTransform().Forward();
        const float along = forward.y < -0.05f ? std::min(-eye.y / forward.y, ShadowMap::radius) : 0.0f;
        _shadows.Fit(eye + forward * along, light.towardsSun);
        _meshes.DrawShadows(_runtime, _shadows, window);
    }
    if (scaled) _worldTarget.Begin(viewport);
    const glm::vec4 background = main ? main->BackgroundColor() : glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    glClearColor(background.r, background.g, background.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (main) {
        DrawWorld(*main, viewport, light, light.outdoors);
        // The stack holds no layers to pick from: an overlay camera draws
        // the whole world again from where it stands, over the image.
        for (const Platform::Handle<Platform::Camera>& overlay : main->OverlayStack()) {
            if (!overlay || !overlay->IsActiveAndEnabled()) continue;
            glClear(GL_DEPTH_BUFFER_BIT);
            DrawWorld(*overlay, viewport, light, false);
        }
    }
    if (scaled) _worldTarget.Present(window);
    _interface.DrawOverlays(_runtime);
}

}  // namespace Brezzo
