/*
 * Turns UTF-8 text into positioned, textured quads. Text is decoded to code points, broken into
 * lines by adding up glyph advances, then placed with the metrics of a font baked at one pixel
 * size. Atlases are baked on first request and kept by size, so a reference to one holds for as
 * long as its FontAtlas lives. Measuring, fitting and layout share one line breaker, so they agree
 * on where lines end.
 */
#include "app/window/detail/FontAtlas.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <stb_rect_pack.h>
#include <stb_truetype.h>

namespace Brezzo {

struct FontAtlas::FontInfo {
    stbtt_fontinfo info;
};

bool BakedFont::Holds(char32_t codePoint) {
    for (const Range& range : ranges)
        if (codePoint >= range.first && codePoint <= range.last) return true;
    return false;
}

// The ranges lie end to end in `glyphs`, so each range passed over adds its length to the index:
// U+00A0 comes right after the 95 glyphs of 32 to 126, at index 95.
const BakedFont::Glyph& BakedFont::For(char32_t codePoint) const {
    std::size_t index = 0;
    for (const Range& range : ranges) {
        if (codePoint >= range.first && codePoint <= range.last) return glyphs[index + (codePoint - range.first)];
        index += range.last - range.first + 1;
    }
    // Goes one call deep, as '?' (63) is in the first range; without it in `ranges` this would
    // recurse without end.
    return For(U'?');
}

FontAtlas::FontAtlas(const std::filesystem::path& file) : _info(std::make_unique<FontInfo>()) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read the font " + file.string());
    // stbtt_fontinfo keeps a pointer to these bytes, so `_file` must not change or move while
    // `_info` is in use.
    _file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    const int offset = stbtt_GetFontOffsetForIndex(_file.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&_info->info, _file.data(), offset))
        throw std::runtime_error(file.string() + " is not a TrueType font");
}

// Defined here because unique_ptr can delete a FontInfo only where the type is complete.
FontAtlas::~FontAtlas() = default;

bool FontAtlas::HasGlyph(char32_t codePoint) const {
    // Glyph index 0 is what a font uses for a missing character.
    return stbtt_FindGlyphIndex(&_info->info, static_cast<int>(codePoint)) != 0;
}

namespace {
// Packs the ranges at `pixelSize` into a square atlas of `side` pixels;
// false when they do not fit.
bool Pack(const std::vector<unsigned char>& file, int pixelSize, int side, BakedFont& baked,
          std::vector<stbtt_packedchar>& packed) {
    // Also wipes what a failed attempt at a smaller side drew.
    baked.pixels.assign(static_cast<std::size_t>(side) * static_cast<std::size_t>(side), 0);
    stbtt_pack_context context;
    // The 1 is a pixel of padding, which keeps a glyph's neighbours out of its edges when the
    // texture is sampled.
    if (!stbtt_PackBegin(&context, baked.pixels.data(), side, side, 0, 1, nullptr)) return false;
    stbtt_PackSetOversampling(&context, 1, 1);
    std::size_t count = 0;
    for (const BakedFont::Range& range : BakedFont::ranges) count += range.last - range.first + 1;
    packed.assign(count, stbtt_packedchar{});
    std::vector<stbtt_pack_range> ranges;
    std::size_t at = 0;
    for (const BakedFont::Range& range : BakedFont::ranges) {
        stbtt_pack_range pack{};
        // STBTT_POINT_SIZE makes the size that of the em, not of ascent to descent; the vertical
        // metrics in AtSize are scaled the same way, and the two must stay in step.
        pack.font_size = STBTT_POINT_SIZE(static_cast<float>(pixelSize));
        pack.first_unicode_codepoint_in_range = static_cast<int>(range.first);
        pack.num_chars = static_cast<int>(range.last - range.first + 1);
        // Each range fills its own stretch of `packed`, in the order of `ranges`, which
        // BakedFont::For relies on to find a glyph.
        pack.chardata_for_range = packed.data() + at;
        at += static_cast<std::size_t>(pack.num_chars);
        ranges.push_back(pack);
    }
    const bool fitted =
        stbtt_PackFontRanges(&context, file.data(), 0, ranges.data(), static_cast<int>(ranges.size())) != 0;
    stbtt_PackEnd(&context);
    return fitted;
}
}  // namespace

const BakedFont& FontAtlas::AtSize(int pixelSize) {
    pixelSize = std::clamp(pixelSize, minimumPixelSize, maximumPixelSize);
    // A new size makes an empty slot here. If the baking below throws, the slot stays empty and
    // the next call for that size tries again.
    auto& slot = _baked[pixelSize];
    if (slot) return *slot;
    auto baked = std::make_unique<BakedFont>();
    baked->pixelSize = pixelSize;
    std::vector<stbtt_packedchar> packed;
    int side = 128;
    // Doubles the side from 128 until the glyphs fit; 4096 is the last side tried before giving
    // up.
    while (!Pack(_file, pixelSize, side, *baked, packed)) {
        if (side >= 4096)
            throw std::runtime_error("glyphs of " + std::to_string(pixelSize) + " px do not fit an atlas");
        side *= 2;
    }
    baked->atlasSize = {side, side};
    for (const stbtt_packedchar& c : packed)
        baked->glyphs.push_back({c.x0, c.y0, c.x1, c.y1, c.xoff, c.yoff, c.xoff2, c.yoff2, c.xadvance});
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&_info->info, &ascent, &descent, &lineGap);
    const float scale = stbtt_ScaleForMappingEmToPixels(&_info->info, static_cast<float>(pixelSize));
    baked->ascent = static_cast<float>(ascent) * scale;
    baked->descent = static_cast<float>(descent) * scale;
    baked->lineGap = static_cast<float>(lineGap) * scale;
    slot = std::move(baked);
    return *slot;
}

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string decoded;
    decoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80           ? 1
                           : (lead >> 5) == 0x6  ? 2
                           : (lead >> 4) == 0xE  ? 3
                           : (lead >> 3) == 0x1E ? 4
                                                 : 0;
        // An impossible lead byte, or a sequence cut off by the end of the text, costs one byte
        // and gives one U+FFFD.
        if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) {
            decoded.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        // The mask drops the length bits of the lead byte. For C3 A9 it is 0x7F >> 2 = 0x1F,
        // leaving 3; the loop then makes (3 << 6) | 0x29 = 0xE9.
        char32_t codePoint = length == 1 ? lead : lead & (0x7F >> length);
        bool valid = true;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) valid = false;
            codePoint = (codePoint << 6) | (next & 0x3F);
        }
        // Skips just the lead byte, so the bytes after it are still read: E2 41 42 gives U+FFFD,
        // A, B.
        if (!valid) {
            decoded.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        decoded.push_back(codePoint);
        i += static_cast<std::size_t>(length);
    }
    return decoded;
}

namespace {
struct Line {
    std::u32string text;
    float width = 0;
};

float Advance(const BakedFont& font, const std::u32string& text) {
    float width = 0;
    for (char32_t c : text) width += font.For(c).advance;
    return width;
}

// Fills lines greedily, word by word, within each paragraph. Both loops run while the start is <=
// the size, so an empty text still gives one empty line, and a text ending in '\n' gives an empty
// last line.
std::vector<Line> BreakLines(const BakedFont& font, const std::u32string& text, float maxWidth) {
    std::vector<Line> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(U'\n', start), text.size());
        const std::u32string paragraph = text.substr(start, end - start);
        Line line;
        std::size_t wordStart = 0;
        while (wordStart <= paragraph.size()) {
            const std::size_t wordEnd = std::min(paragraph.find(U' ', wordStart), paragraph.size());
            const std::u32string word = paragraph.substr(wordStart, wordEnd - wordStart);
            const std::u32string joined = line.text.empty() ? word : line.text + U' ' + word;
            const float joinedWidth = Advance(font, joined);
            // A word is taken onto an empty line whatever its width, so one wider than the box
            // cannot hold up the loop or leave a blank line before it. A maxWidth of 0 turns
            // wrapping off.
            if (maxWidth > 0 && joinedWidth > maxWidth && !line.text.empty()) {
                lines.push_back(std::move(line));
                line = {word, Advance(font, word)};
            } else {
                line = {joined, joinedWidth};
            }
            wordStart = wordEnd + 1;
        }
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}
}  // namespace

const BakedFont& FittingFont(FontAtlas& fonts, std::string_view text, glm::vec2 boxSize, int pixelSize) {
    const std::u32string decoded = DecodeUtf8(text);
    // The fewest lines the text can have at any size; more than this means that words were
    // wrapped.
    const auto paragraphs = static_cast<std::size_t>(std::count(decoded.begin(), decoded.end(), U'\n')) + 1;
    const BakedFont& asked = fonts.AtSize(pixelSize);
    const auto lines = [&](const BakedFont& font) { return BreakLines(font, decoded, boxSize.x).size(); };
    const std::size_t askedLines = lines(asked);
    // The last line needs no gap below it, so one lineGap comes off the height.
    if (askedLines <= paragraphs || asked.LineHeight() * static_cast<float>(askedLines) - asked.lineGap <= boxSize.y)
        return asked;
    // Smaller until it needs no break of its own, a tenth at a time: a
    // handful of atlases for the longest texts.
    const BakedFont* font = &asked;
    // Steps from the size actually baked, which AtSize may have clamped, and rounds down: 20, 18,
    // 16, 14, 12. It stops before going under the minimum size, even if the text still wraps
    // there.
    while (lines(*font) > paragraphs && font->pixelSize * 9 / 10 >= FontAtlas::minimumPixelSize)
        font = &fonts.AtSize(font->pixelSize * 9 / 10);
    return *font;
}

glm::vec2 TextExtent(const BakedFont& font, std::string_view text, float width) {
    const std::vector<Line> lines = BreakLines(font, DecodeUtf8(text), width);
    float widest = 0;
    for (const Line& line : lines) widest = std::max(widest, line.width);
    return {widest, font.LineHeight() * static_cast<float>(lines.size()) - font.lineGap};
}

std::vector<GlyphQuad> LayOutText(const BakedFont& font, std::string_view text, glm::vec2 boxSize,
                                  Platform::TextAlignment alignment) {
    const std::vector<Line> lines = BreakLines(font, DecodeUtf8(text), boxSize.x);
    const float lineHeight = font.LineHeight();
    // Leaves out the gap below the last line so that the glyphs, not the spacing, are centred.
    // With ascent 15, descent -5 and a gap of 2, one line is 20 high; in a box 100 high its
    // baseline is 60 - 15 = 45, and it spans 40 to 60.
    const float blockHeight = lineHeight * static_cast<float>(lines.size()) - font.lineGap;
    // The first baseline, counted from the box's bottom, y up.
    float baseline = (boxSize.y + blockHeight) / 2.0f - font.ascent;
    const glm::vec2 atlas(font.atlasSize);
    std::vector<GlyphQuad> quads;
    for (const Line& line : lines) {
        float pen = 0;
        switch (alignment) {
            case Platform::TextAlignment::Left: pen = 0; break;
            // Negative for a line wider than the box, which then sticks out equally on both sides.
            case Platform::TextAlignment::Center: pen = (boxSize.x - line.width) / 2.0f; break;
            case Platform::TextAlignment::Right: pen = boxSize.x - line.width; break;
        }
        for (char32_t c : line.text) {
            const BakedFont::Glyph& glyph = font.For(c);
            // A glyph without pixels, such as a space, gets no quad but still moves the pen.
            if (glyph.x1 > glyph.x0 && glyph.y1 > glyph.y0) {
                // Whole pixels keep small text sharp.
                const float x = std::round(pen), y = std::round(baseline);
                // The glyph's offsets run down while the quad's y runs up, so the bottom edge
                // comes from yOffset2 and the top edge from yOffset.
                quads.push_back({{x + glyph.xOffset, y - glyph.yOffset2},
                                 {x + glyph.xOffset2, y - glyph.yOffset},
                                 glm::vec2(glyph.x0, glyph.y0) / atlas,
                                 glm::vec2(glyph.x1, glyph.y1) / atlas});
            }
            // The pen keeps its fraction and just the copy used for the quad is rounded, so
            // rounding errors do not add up along the line.
            pen += glyph.advance;
        }
        baseline -= lineHeight;
    }
    return quads;
}

}  // namespace Brezzo
