#pragma once

#include <cstdint>
#include <filesystem>

#include "app/window/detail/MeshPass.h"
#include "app/window/detail/ParticlePass.h"
#include "app/window/detail/RenderScale.h"
#include "app/window/detail/ShadowMap.h"
#include "app/window/detail/SkyPass.h"
#include "app/window/detail/UiPass.h"
#include "app/window/detail/WorldTarget.h"

namespace Platform {
class Camera;
class Runtime;
}  // namespace Platform

namespace Brezzo {

class GameWindow;

// Draws the render model into the window at the frame's render phase:
// the sun's shadows round what the main camera looks at, the main camera's
// image (the sky of the nearest environment, else its background colour),
// each camera
// of its overlay stack over it in order (depth cleared, so they draw on
// top), then the overlay interface. A camera's image holds the meshes,
// lines, particles and world canvases. Without a main camera the screen is
// black under the interface. The cameras' images are drawn at the render
// scale's fraction of the window and stretched over it; the interface is
// always drawn at the window's own size.
class Renderer {
public:
    Renderer(Platform::Runtime& runtime, GameWindow& window, const std::filesystem::path& fontFile);
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;
    ~Renderer();

    void Draw();
    // The last frame's state again, nothing advanced (a paused game).
    void DrawFrozen();
    // Off, the render phase draws nothing and only moves the particles on:
    // for game frames stepped between two frames shown (a fast bot).
    void SetDrawing(bool drawing) { _drawing = drawing; }
    // For the window's own layers, drawn over the game after Draw.
    UiPass& Interface() { return _interface; }
    // The sun's picture, `texels` a side for a world drawn at the window's
    // size (fewer at a smaller render scale); 0 draws no shadows at all.
    void SetShadowSize(int texels);
    RenderScale& Scale() { return _scale; }
    const RenderScale& Scale() const { return _scale; }

private:
    void DrawScene(bool advance);
    // The sun's picture made anew when the render scale asks for another size.
    void FitShadowSize();
    // `sky`: the sky fills what the opaque world leaves empty.
    void DrawWorld(const Platform::Camera& camera, glm::ivec2 viewport, const WorldLight& light, bool sky);

    Platform::Runtime& _runtime;
    GameWindow& _window;
    ShadowMap _shadows{ShadowMap::defaultSize};
    int _shadowTexels = ShadowMap::defaultSize;
    SkyPass _sky;
    MeshPass _meshes;
    ParticlePass _particles;
    UiPass _interface;
    RenderScale _scale;
    WorldTarget _worldTarget;
    std::uint64_t _system = 0;
    bool _drawing = true;
};

}  // namespace Brezzo
