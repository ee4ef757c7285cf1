#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "app/window/detail/FontAtlas.h"
#include "app/window/detail/GlResources.h"
#include "app/window/detail/SpriteSheet.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"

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
// (parents first, later siblings on top). Images draw their sprite from the
// game's sprite sheet tinted by their effective colour (a plain rectangle
// when they name none, a rounded panel when the sheet does not know the
// name), cut to their fill; text labels are drawn from glyph atlases of the
// given font, light ones over a soft shadow.
class UiPass {
public:
    // Without a readable font the interface is drawn without its texts and
    // a notice says why.
    explicit UiPass(const std::filesystem::path& fontFile);
    void DrawOverlays(Platform::Runtime& runtime);
    // Depth-tested against the world already drawn, writing no depth.
    void DrawWorldCanvases(Platform::Runtime& runtime, const glm::mat4& viewProjection);

    // Screen-space drawing for the window's own layers (pause menu, frame
    // figures) in pixels from the bottom-left corner, between these two.
    void BeginScreen(glm::ivec2 viewport);
    void DrawSprite(std::string_view sprite, glm::vec2 min, glm::vec2 max, const glm::vec4& color);
    void DrawRectangle(glm::vec2 min, glm::vec2 max, const glm::vec4& color);
    void DrawText(std::string_view text, glm::vec2 min, glm::vec2 max, float pixelSize, const glm::vec4& color,
                  Platform::TextAlignment alignment = Platform::TextAlignment::Center);
    void EndScreen();
    // The size of DrawText's lines of a text in a box `width` pixels wide
    // (0: unbroken), as TextExtent; none without a font.
    glm::vec2 TextExtent(std::string_view text, float width, float pixelSize);

private:
    void Begin(const glm::mat4& projection);
    void DrawTree(Platform::SceneObject& object);
    void DrawImage(Platform::Image& image);
    void DrawLabel(Platform::TextLabel& label);
    void AddQuad(const glm::mat4& world, glm::vec2 a, glm::vec2 b, glm::vec2 uvA, glm::vec2 uvB,
                 const glm::vec4& color);
    // `shown` is the part of `whole` that a fill leaves.
    void AddSprite(const glm::mat4& world, const SpriteRegion& sprite, Platform::LocalRect whole,
                   Platform::LocalRect shown, const glm::vec4& color);
    void AddGlyphs(const glm::mat4& world, const std::vector<GlyphQuad>& quads, glm::vec2 origin, float pixelsPerUnit,
                   const glm::vec4& color, bool shadow);
    void AddVertex(const glm::mat4& world, glm::vec2 local, glm::vec2 uv, const glm::vec4& color);
    void UseTexture(GLuint texture);
    void Flush();
    GLuint AtlasTexture(const BakedFont& font);

    // The batch's texture; `plain` for rectangles of their colour alone.
    static constexpr GLuint plain = 0;

    GlProgram _program;
    GlProgram _plainProgram;
    GlStream _stream;
    SpriteSheet _sheet;
    GlTexture _sprites;
    std::unique_ptr<FontAtlas> _font;
    std::map<int, GlTexture> _atlasTextures;  // by pixel size
    std::vector<float> _batch;
    GLuint _batchTexture = plain;
    // Overlay text is rasterised at the pixels it covers; world text, whose
    // size on screen changes with distance, at its font size.
    bool _overlay = true;
};

}  // namespace Brezzo
