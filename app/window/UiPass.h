#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "app/window/FontAtlas.h"
#include "app/window/GlResources.h"

namespace Platform {
class Image;
class Runtime;
class SceneObject;
class TextLabel;
}  // namespace Platform

namespace Brezzo {

// The interface: over the cameras' images every shown overlay layer from
// the lowest sort order up, and in the world every shown world canvas as a
// camera sees it. Within a canvas its elements draw in hierarchy order
// (parents first, later siblings on top). Images are rectangles of their
// effective colour (the sprite itself is not drawn), cut to their fill;
// text labels are drawn from glyph atlases of the given font.
class UiPass {
public:
    // Without a readable font the interface is drawn without its texts and
    // a notice says why.
    explicit UiPass(const std::filesystem::path& fontFile);
    void DrawOverlays(Platform::Runtime& runtime);
    // Depth-tested against the world already drawn, writing no depth.
    void DrawWorldCanvases(Platform::Runtime& runtime, const glm::mat4& viewProjection);

private:
    void Begin(const glm::mat4& projection);
    void DrawTree(Platform::SceneObject& object);
    void DrawImage(Platform::Image& image);
    void DrawLabel(Platform::TextLabel& label);
    void AddVertex(const glm::mat4& world, glm::vec2 local, glm::vec2 uv, const glm::vec4& color);
    void UseTexture(GLuint texture);
    void Flush();
    GLuint AtlasTexture(const BakedFont& font);

    GlProgram _program;
    GlStream _stream;
    GlTexture _white;
    std::unique_ptr<FontAtlas> _font;
    std::map<int, GlTexture> _atlasTextures;  // by pixel size
    std::vector<float> _batch;
    GLuint _batchTexture = 0;
    // Overlay text is rasterised at the pixels it covers; world text, whose
    // size on screen changes with distance, at its font size.
    bool _overlay = true;
};

}  // namespace Brezzo
