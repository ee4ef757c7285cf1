/*
 * Turns interface elements into coloured triangles and draws them in as few calls as their order
 * allows. DrawOverlays and DrawWorldCanvases set the GL state through Begin, then DrawTree walks
 * each canvas and hands images and labels to functions that append vertices to one shared batch.
 * Local positions go through each element's matrix on the CPU, so elements with different
 * transforms can share a draw call. The batch belongs to one texture and one projection:
 * UseTexture flushes it before the texture changes, and both entry points flush before they
 * return.
 */
#include "app/window/UiPass.h"

#include <algorithm>
#include <cmath>
#include <iostream>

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
const char* const vertexSource = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

// One shader for pictures and text: rectangles sample a white texel, glyphs
// their coverage in the atlas.
const char* const fragmentSource = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = vec4(vColor.rgb, vColor.a * texture(uTexture, vUv).r); }
)";

// Two floats of position, two of texture coordinates and four of colour. The shader's inputs, the
// offsets given to the stream and the order in AddVertex must all change together with it.
constexpr int floatsPerVertex = 8;
// Radial fills step round the circle in these many segments; a multiple of
// eight puts a step on every corner of the rectangle.
constexpr int radialSegments = 64;

GlTexture SingleChannelTexture(int width, int height, const std::uint8_t* pixels) {
    GlTexture texture = MakeTexture();
    glBindTexture(GL_TEXTURE_2D, texture.Get());
    // Rows are packed without padding. Under GL's default alignment of 4, a row 5 pixels wide
    // would be read as 8 bytes and the picture would shear.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
    // No mipmaps are uploaded, and GL's default minifying filter needs them: without this line the
    // texture would be incomplete and not sample properly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

// Where the edge of a rectangle of half size `half` lies in a direction.
glm::vec2 RectEdge(float degrees, glm::vec2 half) {
    const glm::vec2 direction(std::cos(glm::radians(degrees)), std::sin(glm::radians(degrees)));
    // Dividing by the larger component puts the direction on the edge of a square reaching from -1
    // to 1, and `half` then stretches that to the rectangle. At 45 degrees (0.707, 0.707) becomes
    // (1, 1), the corner itself, whatever the rectangle's proportions. The larger component is at
    // least about 0.707, so this never divides by zero.
    return direction / std::max(std::abs(direction.x), std::abs(direction.y)) * half;
}
}  // namespace

UiPass::UiPass(const std::filesystem::path& fontFile) : _program("interface", vertexSource, fragmentSource) {
    _stream.Attribute(0, 2, floatsPerVertex, 0);
    _stream.Attribute(1, 2, floatsPerVertex, 2);
    _stream.Attribute(2, 4, floatsPerVertex, 4);
    const std::uint8_t white = 255;
    // The texel samples as 1, so the fragment shader leaves a plain rectangle's alpha as it is.
    _white = SingleChannelTexture(1, 1, &white);
    // A font that fails to load leaves _font null, which DrawLabel checks before anything else;
    // images still draw.
    try {
        _font = std::make_unique<FontAtlas>(fontFile);
    } catch (const std::exception& error) {
        std::cerr << "brezzo: texts are not drawn: " << error.what() << '\n';
    }
}

// The projection takes effect when a batch is drawn, not when its vertices are added, so no
// vertices may be pending when this is called.
void UiPass::Begin(const glm::mat4& projection) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Clockwise radial fills wind their triangles the other way from rectangles, so culling would
    // drop one of the two kinds.
    glDisable(GL_CULL_FACE);
    _program.Use();
    glUniformMatrix4fv(_program.Uniform("uProjection"), 1, GL_FALSE, glm::value_ptr(projection));
    glUniform1i(_program.Uniform("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
}

void UiPass::DrawOverlays(Platform::Runtime& runtime) {
    const Platform::Input& input = runtime.GetInput();
    glDisable(GL_DEPTH_TEST);
    // One unit is one pixel, with the origin at the bottom left.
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
        // The nearest canvas above this one, or null for an outermost canvas. Under a hidden outer
        // canvas the inner one starts a tree of its own.
        const auto* outer = parent ? parent->GetSceneObject().GetComponentInParent<Platform::Canvas>() : nullptr;
        if (outer && outer->IsShown()) continue;
        // State is touched only once a canvas to draw turns up; without one, the closing Flush
        // finds an empty batch.
        if (!begun) {
            glEnable(GL_DEPTH_TEST);
            // Elements of a canvas overlap and rely on painting order, so depth written by one
            // could hide the next.
            glDepthMask(GL_FALSE);
            Begin(viewProjection);
            _overlay = false;
            begun = true;
        }
        DrawTree(canvas->GetSceneObject());
    }
    Flush();
    // Clearing the depth buffer obeys this mask too, so leaving it off would make later depth
    // clears do nothing.
    glDepthMask(GL_TRUE);
}

// An inactive object hides its whole subtree, while a disabled image or label hides only itself.
// On an object with both, the label comes second and lies on top.
void UiPass::DrawTree(Platform::SceneObject& object) {
    if (!object.ActiveInHierarchy()) return;
    if (auto* image = object.GetComponent<Platform::Image>(); image && image->IsActiveAndEnabled()) DrawImage(*image);
    if (auto* label = object.GetComponent<Platform::TextLabel>(); label && label->IsActiveAndEnabled())
        DrawLabel(*label);
    for (Platform::Transform* child : object.GetTransform().Children()) DrawTree(child->GetSceneObject());
}

void UiPass::AddVertex(const glm::mat4& world, glm::vec2 local, glm::vec2 uv, const glm::vec4& color) {
    const glm::vec4 p = world * glm::vec4(local, 0.0f, 1.0f);
    _batch.insert(_batch.end(), {p.x, p.y, uv.x, uv.y, color.r, color.g, color.b, color.a});
}

// Must come before the AddVertex calls that need the texture. Ten images in a row make one draw
// call; image, label, image make three.
void UiPass::UseTexture(GLuint texture) {
    if (texture == _batchTexture) return;
    Flush();
    _batchTexture = texture;
}

void UiPass::Flush() {
    if (_batch.empty()) return;
    // Bound afresh for each draw, since creating an atlas texture or other drawing may have
    // changed the binding in between.
    glBindTexture(GL_TEXTURE_2D, _batchTexture);
    _stream.Upload(_batch.data(), _batch.size());
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_batch.size() / floatsPerVertex));
    _batch.clear();
}

void UiPass::DrawImage(Platform::Image& image) {
    const glm::vec4 color = image.EffectiveColor().ToVec4();
    // Leaving before UseTexture keeps an invisible image from splitting the batch.
    if (color.a <= 0.0f) return;
    const glm::mat4& world = image.GetTransform().LocalToWorldMatrix();
    UseTexture(_white.Get());
    const glm::vec2 uv(0.5f);
    if (image.Type() == Platform::ImageType::Filled && image.GetFillMethod() == Platform::FillMethod::Radial360) {
        const float amount = image.FillAmount();
        if (amount <= 0.0f) return;
        const Platform::LocalRect rect = image.GetRectTransform().GetRect();
        const glm::vec2 centre = rect.Center(), half = rect.size * 0.5f;
        // Origins 0 to 3 start at the bottom, right, top and left.
        static constexpr float startDegrees[4] = {270.0f, 0.0f, 90.0f, 180.0f};
        const float start = startDegrees[image.GetFillOrigin() % 4];
        const float sweep = 360.0f * amount * (image.FillClockwise() ? -1.0f : 1.0f);
        // Boundary points every segment from the start, then the sweep's
        // end. Starts lie on the sides' middles and corners are a whole
        // number of segments away, so no piece crosses a corner and each
        // is exact on its side.
        const float step = 360.0f / radialSegments * (sweep < 0.0f ? -1.0f : 1.0f);
        // The small addition keeps rounding from losing a segment when the sweep is a whole number
        // of them. A clockwise amount of 0.3 sweeps -108 degrees in steps of -5.625, which is 19.2
        // steps: angles 0 to 19 are pushed, the last 106.875 degrees from the start, and the next
        // line adds the end at 108. An amount of 0.25 is exactly 16 steps and needs no extra end.
        const int whole = static_cast<int>(std::floor(sweep / step + 1e-4f));
        std::vector<float> angles;
        for (int i = 0; i <= whole; ++i) angles.push_back(start + step * static_cast<float>(i));
        if (std::abs(start + sweep - angles.back()) > 1e-3f) angles.push_back(start + sweep);
        // A fan round the centre, written as separate triangles because the batch it shares with
        // rectangles is drawn as GL_TRIANGLES.
        for (std::size_t k = 0; k + 1 < angles.size(); ++k) {
            AddVertex(world, centre, uv, color);
            AddVertex(world, centre + RectEdge(angles[k], half), uv, color);
            AddVertex(world, centre + RectEdge(angles[k + 1], half), uv, color);
        }
        return;
    }
    const Platform::LocalRect rect = image.FilledRect();
    if (rect.size.x <= 0.0f || rect.size.y <= 0.0f) return;
    const glm::vec2 a = rect.min, b = rect.Max();
    for (const glm::vec2& p : {a, glm::vec2(b.x, a.y), b, a, b, glm::vec2(a.x, b.y)}) AddVertex(world, p, uv, color);
}

GLuint UiPass::AtlasTexture(const BakedFont& font) {
    // The lookup inserts an empty entry for a new size, which the next line fills; later labels of
    // that size reuse the texture for as long as the pass lives.
    GlTexture& texture = _atlasTextures[font.pixelSize];
    if (!texture) texture = SingleChannelTexture(font.atlasSize.x, font.atlasSize.y, font.pixels.data());
    return texture.Get();
}

void UiPass::DrawLabel(Platform::TextLabel& label) {
    // The font size is a divisor below, so zero must not get past here.
    if (!_font || label.Text().empty() || label.FontSize() <= 0.0f) return;
    const glm::vec4 color = label.EffectiveColor().ToVec4();
    if (color.a <= 0.0f) return;
    const glm::mat4& world = label.GetTransform().LocalToWorldMatrix();
    // Overlay glyphs are rasterised at the size they cover on screen, so
    // scaled canvases and labels stay sharp.
    const float screenScale = _overlay ? glm::length(glm::vec3(world[1])) : 1.0f;
    if (screenScale <= 0.0f) return;
    // The size is rounded to whole pixels: size 15 on a canvas scaled by 1.5 covers 22.5 pixels
    // and asks for 23.
    const BakedFont& font = _font->AtSize(static_cast<int>(std::lround(label.FontSize() * screenScale)));
    // Taken from the size really baked, not the one asked for, so rounding does not change the
    // text's size in the layout. Text is laid out in the atlas's pixels, and the quads are divided
    // by this ratio to return to the label's units.
    const float pixelsPerUnit = static_cast<float>(font.pixelSize) / label.FontSize();
    const Platform::LocalRect rect = label.GetRectTransform().GetRect();
    const std::vector<GlyphQuad> quads = LayOutText(font, label.Text(), rect.size * pixelsPerUnit, label.Alignment());
    if (quads.empty()) return;
    UseTexture(AtlasTexture(font));
    for (const GlyphQuad& q : quads) {
        // Atlas rows run top down: the quad's top edge takes the smaller v.
        const glm::vec2 a = rect.min + q.min / pixelsPerUnit, b = rect.min + q.max / pixelsPerUnit;
        const glm::vec2 uvA(q.uvMin.x, q.uvMax.y), uvB(q.uvMax.x, q.uvMin.y);
        AddVertex(world, a, uvA, color);
        AddVertex(world, {b.x, a.y}, {uvB.x, uvA.y}, color);
        AddVertex(world, b, uvB, color);
        AddVertex(world, a, uvA, color);
        AddVertex(world, b, uvB, color);
        AddVertex(world, {a.x, b.y}, {uvA.x, uvB.y}, color);
    }
}

}  // namespace Brezzo
