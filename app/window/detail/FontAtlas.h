#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/ui/TextLabel.h"

namespace Brezzo {

// One glyph's rectangle in a laid-out text (pixels, y up) and its place in
// the atlas (texture coordinates, v down as the bitmap rows run).
struct GlyphQuad {
    glm::vec2 min, max;
    glm::vec2 uvMin, uvMax;
};

// A font's glyphs for the game's languages (printable Latin-1, the French
// ligatures, Russian's Cyrillic, typographic dashes and quotes) rasterised
// at one pixel size into a single-channel coverage bitmap.
struct BakedFont {
    struct Glyph {
        std::uint16_t x0, y0, x1, y1;  // in the atlas
        float xOffset, yOffset;        // from the pen to the top-left, y down
        float xOffset2, yOffset2;      // to the bottom-right
        float advance;
    };
    int pixelSize = 0;
    glm::ivec2 atlasSize{0};
    std::vector<std::uint8_t> pixels;            // atlasSize.x * atlasSize.y, rows top first
    float ascent = 0, descent = 0, lineGap = 0;  // pixels; descent is negative
    std::vector<Glyph> glyphs;                   // for the code points of `ranges`, in order

    struct Range {
        char32_t first, last;
    };
    static constexpr Range ranges[] = {{32, 126},        {160, 255},       {0x152, 0x153},  {0x400, 0x45F},
                                       {0x2013, 0x2014}, {0x2018, 0x201E}, {0x2026, 0x2026}};
    // Whether the atlas holds the code point.
    static bool Holds(char32_t codePoint);
    // The glyph for a code point; '?' for those the atlas does not hold.
    const Glyph& For(char32_t codePoint) const;
    float LineHeight() const { return ascent - descent + lineGap; }
};

// A TrueType font file and its atlases, baked once per pixel size on first
// use and kept for the run (the interface uses a handful of sizes).
class FontAtlas {
public:
    // Throws std::runtime_error naming the file when it cannot be read or
    // is no font.
    explicit FontAtlas(const std::filesystem::path& file);
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;
    ~FontAtlas();

    // Sizes are clamped to what an atlas can reasonably hold.
    const BakedFont& AtSize(int pixelSize);
    // Whether the font file draws the code point (else its atlas shows a
    // blank box in its place).
    bool HasGlyph(char32_t codePoint) const;

    static constexpr int minimumPixelSize = 4;
    static constexpr int maximumPixelSize = 256;

private:
    struct FontInfo;
    std::vector<unsigned char> _file;
    std::unique_ptr<FontInfo> _info;
    std::map<int, std::unique_ptr<BakedFont>> _baked;
};

// Lays a UTF-8 text out in a box of `boxSize` pixels: lines break at '\n'
// and, when the box has a width, between words that would overflow it (a
// word wider than the box stays whole on its own line). Lines align as
// asked; the block is centred vertically. Quads are relative to the box's
// lower-left corner.
std::vector<GlyphQuad> LayOutText(const BakedFont& font, std::string_view text, glm::vec2 boxSize,
                                  Platform::TextAlignment alignment);

// The size in pixels of the block of lines LayOutText makes of a text in a
// box `width` pixels wide (0: no breaks but at '\n'): its widest line, and
// its lines' height.
glm::vec2 TextExtent(const BakedFont& font, std::string_view text, float width);

// The atlas a text is drawn with in a box of `boxSize` pixels at
// `pixelSize`: that size, or, where at that size the text would break onto
// more lines than the box holds (a balance of many digits in a counter
// made for a few), the largest smaller one at which it needs no break.
const BakedFont& FittingFont(FontAtlas& fonts, std::string_view text, glm::vec2 boxSize, int pixelSize);

// The code points of a UTF-8 text; a malformed byte reads as U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

}  // namespace Brezzo
