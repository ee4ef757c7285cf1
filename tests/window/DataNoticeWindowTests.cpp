// The data notice drawn in a window on SDL's off-screen driver, in every
// language of the game's string tables: its text stays on its strip.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "app/window/GameWindow.h"
#include "app/window/detail/DataNotice.h"
#include "app/window/detail/GlApi.h"
#include "app/window/detail/UiPass.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/Resources.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Strings.h"
#include "platform/ui/UiTypes.h"

namespace {

// Where Debian and its relatives install the font; on a system that keeps it elsewhere the test is
// skipped.
const std::filesystem::path fontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// The smallest box around the points added, both corners included. It starts inside out, so the
// first point sets both corners: {3, 5} alone gives min and max {3, 5}.
struct Extent {
    glm::ivec2 min{1 << 30}, max{-1};
    void Add(glm::ivec2 p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    // Looking at x is enough, because `Add` moves both axes together.
    bool Empty() const { return max.x < min.x; }
};

}  // namespace

// The longest notices are wider than a phone's window in most languages;
// drawn over black, every bright pixel of the text is on the red strip.
TEST(DataNoticeWindow, EveryNoticeInEveryLanguageStaysOnItsStrip) {
    if (!std::filesystem::exists(fontFile)) GTEST_SKIP() << "fonts-dejavu-core is not installed";
    // Set before the window is made, since SDL picks its video driver when its video part starts.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::unique_ptr<Brezzo::GameWindow> window;
    try {
        // A machine that cannot open such a window skips the test; any other exception still fails
        // it.
        window = std::make_unique<Brezzo::GameWindow>("test", glm::ivec2(320, 480));
    } catch (const Brezzo::WindowUnavailable& error) {
        GTEST_SKIP() << "no off-screen window here: " << error.what();
    }
    Platform::RegisterUiTypes();
    Platform::Resources::Mount(
        std::make_shared<const Platform::ContentLibrary>(std::filesystem::path(BREZZO_SOURCE_DIR) / "content"));
    {
        // The runtime and the pass live in this inner block, so they are gone before the content
        // is unmounted and while the window they drew in still exists.
        Platform::Runtime runtime;
        Brezzo::UiPass pass(fontFile);
        Platform::Strings& strings = Platform::Strings::Instance();
        // Keeps the loop from passing on English alone.
        ASSERT_GE(strings.Languages().size(), 2u);
        // The size in pixels, which can differ from the window's 320 by 480 points. The viewport,
        // the drawing and the indexing into the pixels read back all use it.
        const glm::ivec2 size = window->DrawableSize();
        for (const auto& language : strings.Languages()) {
            // Stops the test here, as the texts measured would otherwise be those of the language
            // before.
            ASSERT_TRUE(strings.Use(language.code));
            for (const char* key :
                 {"noticeNotSaved", "noticeNotSent", "noticeNotOpened", "noticeSetAside", "noticeLeftInPlace"}) {
                const std::string& text = strings.Get(key);
                SCOPED_TRACE(language.code + ": " + text);
                // Each notice starts on black, so nothing left from a longer one widens the boxes
                // measured below.
                glViewport(0, 0, size.x, size.y);
                glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
                glClear(GL_COLOR_BUFFER_BIT);
                Brezzo::DataNotice::Draw(pass, size, text);
                const std::vector<std::uint8_t> pixels = window->ReadPixels();
                Extent strip, ink;
                for (int y = 0; y < size.y; ++y)
                    for (int x = 0; x < size.x; ++x) {
                        const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * size.x + x) * 4];
                        // The two tests cannot both hold for one pixel near white: (230, 230, 230)
                        // is text, since red has no lead over green, and (150, 30, 30) is strip.
                        // Text running out over the black therefore does not stretch the strip's
                        // box and hide the very thing looked for.
                        if (p[0] > 180 && p[1] > 180 && p[2] > 180) ink.Add({x, y});
                        if (p[0] > 60 && p[0] > p[1] + 50) strip.Add({x, y});
                    }
                // An empty box would pass the comparison below, its min being huge and its max -1,
                // so a notice without text has to be caught first.
                ASSERT_FALSE(ink.Empty()) << "no text drawn";
                ASSERT_FALSE(strip.Empty()) << "no strip drawn";
                // Both boxes count rows the same way, so it does not matter whether row 0 is the
                // top or the bottom.
                EXPECT_TRUE(ink.min.x >= strip.min.x && ink.min.y >= strip.min.y && ink.max.x <= strip.max.x &&
                            ink.max.y <= strip.max.y)
                    << "text in rows " << ink.min.y << "-" << ink.max.y << ", columns " << ink.min.x << "-" << ink.max.x
                    << "; the strip in rows " << strip.min.y << "-" << strip.max.y << ", columns " << strip.min.x << "-"
                    << strip.max.x;
            }
        }
    }
    Platform::Resources::Unmount();
}
