#include "app/window/Renderer.h"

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

void Renderer::DrawWorld(const Platform::Camera& camera, glm::ivec2 viewport) {
    _meshes.Draw(_runtime, camera);
    _particles.Draw(camera, viewport);
    _interface.DrawWorldCanvases(_runtime, camera.ProjectionMatrix() * camera.ViewMatrix());
}

void Renderer::Draw() {
    const glm::ivec2 viewport = _window.DrawableSize();
    glViewport(0, 0, viewport.x, viewport.y);
    glDepthMask(GL_TRUE);
    _particles.Simulate(_runtime);
    const Platform::Camera* main = Platform::Camera::Main();
    const glm::vec4 background = main ? main->BackgroundColor() : glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    glClearColor(background.r, background.g, background.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (main) {
        DrawWorld(*main, viewport);
        // The stack holds no layers to pick from: an overlay camera draws
        // the whole world again from where it stands, over the image.
        for (const Platform::Handle<Platform::Camera>& overlay : main->OverlayStack()) {
            if (!overlay || !overlay->IsActiveAndEnabled()) continue;
            glClear(GL_DEPTH_BUFFER_BIT);
            DrawWorld(*overlay, viewport);
        }
    }
    _interface.DrawOverlays(_runtime);
}

}  // namespace Brezzo
