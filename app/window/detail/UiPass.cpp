#include "app/window/detail/UiPass.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <string_view>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/runtime/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiSystem.h"

namespace Brezzo {

namespace {
const char* const vertexSource = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uProjection * vec4(aPosition, 1.0);
}
)";

// Pictures and text, in premultiplied alpha: sprites from the sprite
// sheet, glyphs their coverage in a font atlas (read as white at that
// coverage).
const char* const fragmentSource = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vec4(vColor.rgb * vColor.a, vColor.a); }
)";

// Plain rectangles, the same colour without a texture lookup: on a software
// renderer the lookup is most of what an interface pixel costs, and a
// dimmed screen or a banner's strip is a great many of them.
const char* const plainFragmentSource = R"(
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor.rgb * vColor.a, vColor.a); }
)";

constexpr int floatsPerVertex = 9;
// Radial fills step round the circle in these many segments; a multiple of
// eight puts a step on every corner of the rectangle.
constexpr int radialSegments = 64;

// Coverage read as premultiplied white: the one channel in all four,
// copied out here as WebGL has no swizzle to do it when sampling.
GlTexture SingleChannelTexture(int width, int height, const std::uint8_t* pixels) {
    std::vector<std::uint8_t> white(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (std::size_t i = 0; i < white.size(); ++i) white[i] = pixels[i / 4];
    GlTexture texture = MakeTexture();
    glBindTexture(GL_TEXTURE_2D, texture.Get());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, white.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

GlTexture SheetTexture(const SpriteSheet& sheet) {
    GlTexture texture = MakeTexture();
    glBindTexture(GL_TEXTURE_2D, texture.Get());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, sheet.Size().x, sheet.Size().y, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 sheet.Pixels().data());
    glGenerateMipmap(GL_TEXTURE_2D);
    // Icons are drawn far smaller than painted: mipmaps keep them smooth.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 2);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

// Sliced sprites keep at most this much of each edge round, in canvas
// units, however large the panel.
constexpr float maximumSliceBorder = 40.0f;

// Light text gets a soft dark drop below it, so that it reads over any
// part of the scene.
bool WantsShadow(const glm::vec4& color) { return 0.3f * color.r + 0.55f * color.g + 0.15f * color.b > 0.6f; }

// Where the edge of a rectangle of half size `half` lies in a direction.
glm::vec2 RectEdge(float degrees, glm::vec2 half) {
    const glm::vec2 direction(std::cos(glm::radians(degrees)), std::sin(glm::radians(degrees)));
    return direction / std::max(std::abs(direction.x), std::abs(direction.y)) * half;
}
}  // namespace

UiPass::UiPass(const std::filesystem::path& fontFile)
    : _program("interface", vertexSource, fragmentSource),
      _plainProgram("plain interface", vertexSource, plainFragmentSource),
      _sheet(GameSprites()) {
    _stream.Attribute(0, 3, floatsPerVertex, 0);
    _stream.Attribute(1, 2, floatsPerVertex, 3);
    _stream.Attribute(2, 4, floatsPerVertex, 5);
    _sprites = SheetTexture(_sheet);
    try {
        _font = std::make_unique<FontAtlas>(fontFile);
    } catch (const std::exception& error) {
        std::cerr << "brezzo: texts are not drawn: " << error.what() << '\n';
    }
}

void UiPass::Begin(const glm::mat4& projection) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    _plainProgram.Use();
    glUniformMatrix4fv(_plainProgram.Uniform("uProjection"), 1, GL_FALSE, glm::value_ptr(projection));
    _program.Use();
    glUniformMatrix4fv(_program.Uniform("uProjection"), 1, GL_FALSE, glm::value_ptr(projection));
    glUniform1i(_program.Uniform("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
}

void UiPass::DrawOverlays(Platform::Runtime& runtime) {
    const Platform::Input& input = runtime.GetInput();
    glDisable(GL_DEPTH_TEST);
    Begin(glm::ortho(0.0f, static_cast<float>(input.ScreenWidth()), 0.0f, static_cast<float>(input.ScreenHeight()),
                     -1.0f, 1.0f));
    _overlay = true;
    std::vector<Platform::Canvas*> layers = runtime.GetService<Platform::UiSystem>().Layers();
    // Layers come topmost first; the lowest is drawn first.
    for (auto it = layers.rbegin(); it != layers.rend(); ++it) DrawTree((*it)->GetSceneObject());
    Flush();
}

void UiPass::DrawWorldCanvases(Platform::Runtime& runtime, const glm::mat4& viewProjection) {
    bool begun = false;
    for (Platform::Canvas* canvas : runtime.FindObjectsOfType<Platform::Canvas>()) {
        if (canvas->RenderMode() != Platform::CanvasRenderMode::World || !canvas->IsShown()) continue;
        // A canvas inside another one is drawn with it.
        const Platform::Transform* parent = canvas->GetTransform().Parent();
        const auto* outer = parent ? parent->GetSceneObject().GetComponentInParent<Platform::Canvas>() : nullptr;
        if (outer && outer->IsShown()) continue;
        if (!begun) {
            glEnable(GL_DEPTH_TEST);
            glDepthMask(GL_FALSE);
            Begin(viewProjection);
            _overlay = false;
            begun = true;
        }
        DrawTree(canvas->GetSceneObject());
    }
    Flush();
    glDepthMask(GL_TRUE);
}

void UiPass::DrawTree(Platform::SceneObject& object) {
    if (!object.ActiveInHierarchy()) return;
    if (auto* image = object.GetComponent<Platform::Image>(); image && image->IsActiveAndEnabled()) DrawImage(*image);
    if (auto* label = object.GetComponent<Platform::TextLabel>(); label && label->IsActiveAndEnabled())
        DrawLabel(*label);
    for (Platform::Transform* child : object.GetTransform().Children()) DrawTree(child->GetSceneObject());
}

void UiPass::AddVertex(const glm::mat4& world, glm::vec2 local, glm::vec2 uv, const glm::vec4& color) {
    const glm::vec4 p = world * glm::vec4(local, 0.0f, 1.0f);
    // A world canvas keeps its depth; the screen layers are flat (an
    // element turned out of the screen's plane must not leave the
    // overlay's thin depth range).
    const float depth = _overlay ? 0.0f : p.z;
    _batch.insert(_batch.end(), {p.x, p.y, depth, uv.x, uv.y, color.r, color.g, color.b, color.a});
}

void UiPass::UseTexture(GLuint texture) {
    if (texture == _batchTexture) return;
    Flush();
    _batchTexture = texture;
}

void UiPass::Flush() {
    if (_batch.empty()) return;
    if (_batchTexture == plain) {
        _plainProgram.Use();
    } else {
        _program.Use();
        glBindTexture(GL_TEXTURE_2D, _batchTexture);
    }
    _stream.Upload(_batch.data(), _batch.size());
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_batch.size() / floatsPerVertex));
    _batch.clear();
}

void UiPass::AddQuad(const glm::mat4& world, glm::vec2 a, glm::vec2 b, glm::vec2 uvA, glm::vec2 uvB,
                     const glm::vec4& color) {
    // uvA belongs to corner a (lower left), uvB to b (upper right).
    AddVertex(world, a, uvA, color);
    AddVertex(world, {b.x, a.y}, {uvB.x, uvA.y}, color);
    AddVertex(world, b, uvB, color);
    AddVertex(world, a, uvA, color);
    AddVertex(world, b, uvB, color);
    AddVertex(world, {a.x, b.y}, {uvA.x, uvB.y}, color);
}

void UiPass::AddSprite(const glm::mat4& world, const SpriteRegion& sprite, Platform::LocalRect whole,
                       Platform::LocalRect shown, const glm::vec4& color) {
    // Sheet rows run top down: a rectangle's top edge takes the smaller v.
    const glm::vec2 uvBottomLeft(sprite.uvMin.x, sprite.uvMax.y), uvTopRight(sprite.uvMax.x, sprite.uvMin.y);
    if (sprite.fit == SpriteFit::Sliced) {
        const glm::vec2 a = shown.min, b = shown.Max();
        const float border =
            std::min({maximumSliceBorder, shown.size.x / 2.0f, shown.size.y / 2.0f, whole.size.y / 2.0f});
        const glm::vec2 uvBorder = (uvTopRight - uvBottomLeft) * sprite.border;
        const float xs[4] = {a.x, a.x + border, b.x - border, b.x};
        const float ys[4] = {a.y, a.y + border, b.y - border, b.y};
        const float us[4] = {uvBottomLeft.x, uvBottomLeft.x + uvBorder.x, uvTopRight.x - uvBorder.x, uvTopRight.x};
        const float vs[4] = {uvBottomLeft.y, uvBottomLeft.y + uvBorder.y, uvTopRight.y - uvBorder.y, uvTopRight.y};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                if (xs[i + 1] > xs[i] && ys[j + 1] > ys[j])
                    AddQuad(world, {xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]},
                            color);
        return;
    }
    // Icons keep their shape: the largest centred square of the rectangle.
    Platform::LocalRect picture = whole;
    if (sprite.fit == SpriteFit::Icon) {
        const float side = std::min(whole.size.x, whole.size.y);
        picture.min = whole.Center() - glm::vec2(side / 2.0f);
        picture.size = glm::vec2(side);
    }
    const glm::vec2 a = glm::max(picture.min, shown.min), b = glm::min(picture.Max(), shown.Max());
    if (b.x <= a.x || b.y <= a.y) return;
    auto uvAt = [&](glm::vec2 p) { return glm::mix(uvBottomLeft, uvTopRight, (p - picture.min) / picture.size); };
    AddQuad(world, a, b, uvAt(a), uvAt(b), color);
}

void UiPass::DrawImage(Platform::Image& image) {
    const glm::vec4 color = image.EffectiveColor().ToVec4();
    if (color.a <= 0.0f) return;
    const glm::mat4& world = image.GetTransform().LocalToWorldMatrix();
    const Platform::LocalRect whole = image.GetRectTransform().GetRect();
    if (whole.size.x <= 0.0f || whole.size.y <= 0.0f) return;
    // An image without a sprite is a plain rectangle of its colour.
    const SpriteRegion* sprite = image.Sprite().empty() ? nullptr : &_sheet.Find(image.Sprite());
    UseTexture(sprite ? _sprites.Get() : plain);
    auto uvAt = [&](glm::vec2 p) {
        if (!sprite) return glm::vec2(0.5f);
        Platform::LocalRect picture = whole;
        if (sprite->fit == SpriteFit::Icon) {
            const float side = std::min(whole.size.x, whole.size.y);
            picture = {whole.Center() - glm::vec2(side / 2.0f), glm::vec2(side)};
        }
        const glm::vec2 t = glm::clamp((p - picture.min) / picture.size, 0.0f, 1.0f);
        return glm::mix(glm::vec2(sprite->uvMin.x, sprite->uvMax.y), glm::vec2(sprite->uvMax.x, sprite->uvMin.y), t);
    };
    if (image.Type() == Platform::ImageType::Filled && image.GetFillMethod() == Platform::FillMethod::Radial360) {
        const float amount = image.FillAmount();
        if (amount <= 0.0f) return;
        const glm::vec2 centre = whole.Center(), half = whole.size * 0.5f;
        // Origins 0 to 3 start at the bottom, right, top and left.
        static constexpr float startDegrees[4] = {270.0f, 0.0f, 90.0f, 180.0f};
        const float start = startDegrees[image.GetFillOrigin() % 4];
        const float sweep = 360.0f * amount * (image.FillClockwise() ? -1.0f : 1.0f);
        // Boundary points every segment from the start, then the sweep's
        // end. Starts lie on the sides' middles and corners are a whole
        // number of segments away, so no piece crosses a corner and each
        // is exact on its side.
        const float step = 360.0f / radialSegments * (sweep < 0.0f ? -1.0f : 1.0f);
        const int whole360 = static_cast<int>(std::floor(sweep / step + 1e-4f));
        std::vector<float> angles;
        for (int i = 0; i <= whole360; ++i) angles.push_back(start + step * static_cast<float>(i));
        if (std::abs(start + sweep - angles.back()) > 1e-3f) angles.push_back(start + sweep);
        for (std::size_t k = 0; k + 1 < angles.size(); ++k) {
            const glm::vec2 p = centre + RectEdge(angles[k], half), q = centre + RectEdge(angles[k + 1], half);
            AddVertex(world, centre, uvAt(centre), color);
            AddVertex(world, p, uvAt(p), color);
            AddVertex(world, q, uvAt(q), color);
        }
        return;
    }
    const Platform::LocalRect shown = image.FilledRect();
    if (shown.size.x <= 0.0f || shown.size.y <= 0.0f) return;
    if (!sprite) {
        AddQuad(world, shown.min, shown.Max(), glm::vec2(0.5f), glm::vec2(0.5f), color);
        return;
    }
    AddSprite(world, *sprite, whole, shown, color);
}

GLuint UiPass::AtlasTexture(const BakedFont& font) {
    GlTexture& texture = _atlasTextures[font.pixelSize];
    if (!texture) texture = SingleChannelTexture(font.atlasSize.x, font.atlasSize.y, font.pixels.data());
    return texture.Get();
}

void UiPass::DrawLabel(Platform::TextLabel& label) {
    if (!_font || label.Text().empty() || label.FontSize() <= 0.0f) return;
    const glm::vec4 color = label.EffectiveColor().ToVec4();
    if (color.a <= 0.0f) return;
    const glm::mat4& world = label.GetTransform().LocalToWorldMatrix();
    // Overlay glyphs are rasterised at the size they cover on screen, so
    // scaled canvases and labels stay sharp.
    const float screenScale = _overlay ? glm::length(glm::vec3(world[1])) : 1.0f;
    if (screenScale <= 0.0f) return;
    const int pixelSize = static_cast<int>(std::lround(label.FontSize() * screenScale));
    const float pixelsPerUnit = static_cast<float>(_font->AtSize(pixelSize).pixelSize) / label.FontSize();
    const Platform::LocalRect rect = label.GetRectTransform().GetRect();
    const glm::vec2 box = rect.size * pixelsPerUnit;
    const BakedFont& font = FittingFont(*_font, label.Text(), box, pixelSize);
    const std::vector<GlyphQuad> quads = LayOutText(font, label.Text(), box, label.Alignment());
    if (quads.empty()) return;
    UseTexture(AtlasTexture(font));
    AddGlyphs(world, quads, rect.min, pixelsPerUnit, color, _overlay);
}

void UiPass::AddGlyphs(const glm::mat4& world, const std::vector<GlyphQuad>& quads, glm::vec2 origin,
                       float pixelsPerUnit, const glm::vec4& color, bool shadow) {
    const bool shadowed = shadow && WantsShadow(color);
    // The drop is a tenth of the text's height below it, at least a pixel.
    const float drop = quads.empty() ? 0.0f : std::max(1.0f, 0.08f * (quads.front().max.y - quads.front().min.y));
    for (int pass = shadowed ? 0 : 1; pass < 2; ++pass) {
        const glm::vec2 offset = pass == 0 ? glm::vec2(0.0f, -drop) / pixelsPerUnit : glm::vec2(0.0f);
        const glm::vec4 tint = pass == 0 ? glm::vec4(0.08f, 0.12f, 0.22f, 0.45f * color.a) : color;
        for (const GlyphQuad& q : quads) {
            // Atlas rows run top down: the quad's top edge takes the smaller v.
            const glm::vec2 a = origin + offset + q.min / pixelsPerUnit, b = origin + offset + q.max / pixelsPerUnit;
            AddQuad(world, a, b, {q.uvMin.x, q.uvMax.y}, {q.uvMax.x, q.uvMin.y}, tint);
        }
    }
}

void UiPass::BeginScreen(glm::ivec2 viewport) {
    glDisable(GL_DEPTH_TEST);
    Begin(glm::ortho(0.0f, static_cast<float>(viewport.x), 0.0f, static_cast<float>(viewport.y), -1.0f, 1.0f));
    _overlay = true;
}

void UiPass::DrawSprite(std::string_view sprite, glm::vec2 min, glm::vec2 max, const glm::vec4& color) {
    UseTexture(_sprites.Get());
    const Platform::LocalRect rect{min, max - min};
    AddSprite(glm::mat4(1.0f), _sheet.Find(sprite), rect, rect, color);
}

void UiPass::DrawRectangle(glm::vec2 min, glm::vec2 max, const glm::vec4& color) {
    UseTexture(plain);
    AddQuad(glm::mat4(1.0f), min, max, glm::vec2(0.5f), glm::vec2(0.5f), color);
}

void UiPass::DrawText(std::string_view text, glm::vec2 min, glm::vec2 max, float pixelSize, const glm::vec4& color,
                      Platform::TextAlignment alignment) {
    if (!_font || text.empty()) return;
    const BakedFont& font = _font->AtSize(static_cast<int>(std::lround(pixelSize)));
    const std::vector<GlyphQuad> quads = LayOutText(font, text, max - min, alignment);
    UseTexture(AtlasTexture(font));
    AddGlyphs(glm::mat4(1.0f), quads, min, 1.0f, color, true);
}

void UiPass::EndScreen() { Flush(); }

glm::vec2 UiPass::TextExtent(std::string_view text, float width, float pixelSize) {
    if (!_font || text.empty()) return glm::vec2(0.0f);
    return Brezzo::TextExtent(_font->AtSize(static_cast<int>(std::lround(pixelSize))), text, width);
}

}  // namespace Brezzo
