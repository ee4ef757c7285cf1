#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/window/detail/FontAtlas.h"

using Brezzo::BakedFont;
using Brezzo::FontAtlas;
using Brezzo::GlyphQuad;
using Brezzo::LayOutText;
using Platform::TextAlignment;

namespace {
const std::filesystem::path fontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

struct Extent {
    // Starts inside out, so the first quad sets both corners; without quads it stays so.
    glm::vec2 min{1e9f}, max{-1e9f};
    int lines = 0;
};

// The line count comes from the height of the ink: at a line height of 28, three lines spanning 76
// give 76 / 28 = 2.7, cut to 2, plus 1. This holds while one line's ink is lower than a line
// height.
Extent Measure(const std::vector<GlyphQuad>& quads, const BakedFont& font) {
    Extent extent;
    std::vector<float> bottoms;
    for (const GlyphQuad& q : quads) {
        extent.min = glm::min(extent.min, q.min);
        extent.max = glm::max(extent.max, q.max);
    }
    // Lines are a line height apart: count the distinct bands of glyphs.
    if (!quads.empty()) extent.lines = static_cast<int>((extent.max.y - extent.min.y) / font.LineHeight()) + 1;
    return extent;
}

class TextLayout : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(fontFile)) GTEST_SKIP() << "fonts-dejavu-core is not installed";
        atlas = std::make_unique<FontAtlas>(fontFile);
    }
    std::unique_ptr<FontAtlas> atlas;
};
}  // namespace

TEST_F(TextLayout, AtlasesAreBakedOncePerSizeAndClamped) {
    const BakedFont& a = atlas->AtSize(32);
    // Compares addresses, so a second bake with equal contents would fail too.
    EXPECT_EQ(&a, &atlas->AtSize(32));
    EXPECT_EQ(atlas->AtSize(1).pixelSize, FontAtlas::minimumPixelSize);
    EXPECT_EQ(atlas->AtSize(100000).pixelSize, FontAtlas::maximumPixelSize);
    EXPECT_GT(a.ascent, 0.0f);
    EXPECT_LT(a.descent, 0.0f);
    // Every printable glyph got a place: the atlas is not blank.
    EXPECT_NE(std::count(a.pixels.begin(), a.pixels.end(), 0), static_cast<std::ptrdiff_t>(a.pixels.size()));
}

TEST_F(TextLayout, WordsWrapToTheBoxAndLinesAlign) {
    const BakedFont& font = atlas->AtSize(32);
    const std::string text = "tap to start the game";
    const Extent single = Measure(LayOutText(font, text, {2000, 200}, TextAlignment::Left), font);
    EXPECT_EQ(single.lines, 1);
    const float width = 130;  // room for "tap to" or "start" but never two longer words
    const std::vector<GlyphQuad> wrapped = LayOutText(font, text, {width, 400}, TextAlignment::Left);
    const Extent extent = Measure(wrapped, font);
    EXPECT_GE(extent.lines, 3);
    EXPECT_LE(extent.max.x, width + 1.0f);
    // Centred vertically in the box.
    EXPECT_NEAR((extent.min.y + extent.max.y) / 2.0f, 200.0f, font.LineHeight() / 2.0f);

    const Extent right = Measure(LayOutText(font, "start", {300, 100}, TextAlignment::Right), font);
    // A letter's own side margin can keep its ink slightly off the edge, hence the 4 pixels.
    EXPECT_NEAR(right.max.x, 300.0f, 4.0f);
    const Extent centre = Measure(LayOutText(font, "start", {300, 100}, TextAlignment::Center), font);
    EXPECT_NEAR((centre.min.x + centre.max.x) / 2.0f, 150.0f, 4.0f);
}

TEST_F(TextLayout, NewlinesBreakAndLongWordsStayWhole) {
    const BakedFont& font = atlas->AtSize(24);
    EXPECT_EQ(Measure(LayOutText(font, "one\ntwo\nthree", {1000, 300}, TextAlignment::Left), font).lines, 3);
    // The box is far narrower than the word, yet its 20 letters must give 20 quads on one line.
    const std::vector<GlyphQuad> word = LayOutText(font, "Supercalifragilistic", {20, 100}, TextAlignment::Left);
    EXPECT_EQ(word.size(), 20u);
    EXPECT_EQ(Measure(word, font).lines, 1);
}

// A counter's box is made for a few digits; a balance of many breaks at its
// space onto a line below the box unless it is drawn smaller. Boxes in
// pixels, for 32-pixel text.
TEST_F(TextLayout, ATextBrokenOntoMoreLinesThanItsBoxHoldsIsDrawnSmallerUntilItFits) {
    struct Case {
        const char* text;
        glm::vec2 box;
        bool smaller;
    };
    const Case cases[] = {
        {"343.78 M", {220, 40}, false},
        {"18446740000.00 B", {220, 40}, true},
        {"1000000.00 B", {170, 40}, true},
        {"18446740000.00 B", {220, 90}, false},  // the second line is inside the box
        {"one\ntwo", {220, 40}, false},          // lines of its own are the author's
        {"", {220, 40}, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.text);
        const BakedFont& font = Brezzo::FittingFont(*atlas, test.text, test.box, 32);
        EXPECT_EQ(font.pixelSize < 32, test.smaller);
        if (!test.smaller) continue;
        const Extent ink = Measure(LayOutText(font, test.text, test.box, TextAlignment::Center), font);
        EXPECT_EQ(ink.lines, 1);
        EXPECT_LE(ink.max.x - ink.min.x, test.box.x + 1.0f);
        // No smaller than it has to be.
        EXPECT_GE(font.pixelSize, 32 * 7 / 10);
    }
    // Far too long for any size: the smallest there is, never a loop for ever.
    EXPECT_EQ(Brezzo::FittingFont(*atlas, std::string(400, 'x') + " y", {20, 10}, 32).pixelSize,
              FontAtlas::minimumPixelSize);
}

TEST(Utf8, MalformedBytesReadAsReplacementCharacters) {
    // C3 A9 carries the bits 00011 and 101001, together E9.
    EXPECT_EQ(Brezzo::DecodeUtf8("a\xC3\xA9z"), U"a\u00E9z");
    EXPECT_EQ(Brezzo::DecodeUtf8("\xE2\x82\xAC"), U"\u20AC");
    EXPECT_EQ(Brezzo::DecodeUtf8("a\xC3"), U"a\uFFFD");    // cut short
    // The bracket cannot continue the sequence, so only the byte before it is replaced.
    EXPECT_EQ(Brezzo::DecodeUtf8("\xC3(b"), U"\uFFFD(b");  // bad continuation
    EXPECT_EQ(Brezzo::DecodeUtf8("\xFF"), U"\uFFFD");
}
