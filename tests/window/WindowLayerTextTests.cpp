// The window's own layers drawn in a window on SDL's off-screen driver: the
// data notice in every language of the game's string tables and the frame
// meter's figures stay on the strip or box drawn under them.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "app/window/GameWindow.h"
#include "app/window/detail/DataNotice.h"
#include "app/window/detail/FrameMeter.h"
#include "app/window/detail/GlApi.h"
#include "app/window/detail/UiPass.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/Resources.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Strings.h"
#include "platform/ui/UiTypes.h"

namespace {

// SetUp tests for this path and then gives the same one to the UiPass, so a machine without the
// font skips instead of failing.
const std::filesystem::path fontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Bounds of a set of pixels, both ends inclusive. It starts inside out, min at 1 << 30 and max at
// -1, so the first Add sets both: adding (5, 7) gives min = max = (5, 7).
struct Extent {
    glm::ivec2 min{1 << 30}, max{-1};
    void Add(glm::ivec2 p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    // One axis is enough, since Add moves both together.
    bool Empty() const { return max.x < min.x; }
    // An empty extent passes against any non-empty one, because its min is huge and its max is -1.
    // The tests therefore assert that the ink is not empty before they trust this.
    bool Inside(const Extent& other) const {
        return min.x >= other.min.x && min.y >= other.min.y && max.x <= other.max.x && max.y <= other.max.y;
    }
};

std::ostream& operator<<(std::ostream& out, const Extent& e) {
    return out << "columns " << e.min.x << "-" << e.max.x << ", rows " << e.min.y << "-" << e.max.y;
}

class WindowLayerText : public testing::Test {
protected:
    // A skip returns before _runtime is filled, and TearDown reads that as nothing to undo.
    void SetUp() override {
        if (!std::filesystem::exists(fontFile)) GTEST_SKIP() << "fonts-dejavu-core is not installed";
        // SDL picks its video driver when video starts, so this has to come before the window is
        // made.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        try {
            _window = std::make_unique<Brezzo::GameWindow>("test", glm::ivec2(320, 480));
        } catch (const Brezzo::WindowUnavailable& error) {
            GTEST_SKIP() << "no off-screen window here: " << error.what();
        }
        Platform::RegisterUiTypes();
        Platform::Resources::Mount(
            std::make_shared<const Platform::ContentLibrary>(std::filesystem::path(BREZZO_SOURCE_DIR) / "content"));
        _runtime.emplace();
        _pass = std::make_unique<Brezzo::UiPass>(fontFile);
    }
    // Undoes SetUp in reverse. _window is left to the fixture's own destruction, so the pass is
    // released while the window still exists.
    void TearDown() override {
        if (!_runtime) return;
        _pass.reset();
        _runtime.reset();
        Platform::Resources::Unmount();
    }

    // Draws a layer over a plain grey screen and reads it, top row first.
    std::vector<std::uint8_t> Draw(const std::function<void(Brezzo::UiPass&, glm::ivec2)>& layer) {
        const glm::ivec2 size = _window->DrawableSize();
        glViewport(0, 0, size.x, size.y);
        // The mid grey, about 128 a channel, falls in none of the colour tests below: under 200
        // for ink, over 90 for the box, and with no red excess for the strip.
        glClearColor(0.5f, 0.5f, 0.5f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        layer(*_pass, size);
        return _window->ReadPixels();
    }
    // Four bytes a pixel, rows without padding: in a drawable 320 wide, (3, 2) starts at byte (2 *
    // 320 + 3) * 4 = 2572. The pointer is good only as long as the vector, and x and y are not
    // range-checked.
    const std::uint8_t* At(const std::vector<std::uint8_t>& pixels, int x, int y) const {
        return &pixels[(static_cast<std::size_t>(y) * _window->DrawableSize().x + x) * 4];
    }
    // Where the white text's pixels are.
    Extent Ink(const std::vector<std::uint8_t>& pixels) const {
        Extent ink;
        const glm::ivec2 size = _window->DrawableSize();
        for (int y = 0; y < size.y; ++y)
            for (int x = 0; x < size.x; ++x)
                if (const std::uint8_t* p = At(pixels, x, y); p[0] > 200 && p[1] > 200 && p[2] > 200) ink.Add({x, y});
        return ink;
    }

    std::unique_ptr<Brezzo::GameWindow> _window;
    std::optional<Platform::Runtime> _runtime;
    std::unique_ptr<Brezzo::UiPass> _pass;
};

}  // namespace

// The longest notices are wider than a phone's window in most languages.
TEST_F(WindowLayerText, EveryNoticeInEveryLanguageStaysOnItsStrip) {
    Platform::Strings& strings = Platform::Strings::Instance();
    ASSERT_GE(strings.Languages().size(), 2u);
    for (const auto& language : strings.Languages()) {
        // The language has to be switched before Get, which looks the key up in the one in use.
        ASSERT_TRUE(strings.Use(language.code));
        for (const char* key :
             {"noticeNotSaved", "noticeNotSent", "noticeNotOpened", "noticeSetAside", "noticeLeftInPlace"}) {
            const std::string& text = strings.Get(key);
            SCOPED_TRACE(language.code + ": " + text);
            const std::vector<std::uint8_t> pixels =
                Draw([&](Brezzo::UiPass& pass, glm::ivec2 size) { Brezzo::DataNotice::Draw(pass, size, text); });
            const Extent ink = Ink(pixels);
            Extent strip;
            // The strip is found by its red standing more than 50 above its green. Grey ground and
            // white text have near equal channels and do not count.
            for (int y = 0; y < _window->DrawableSize().y; ++y)
                for (int x = 0; x < _window->DrawableSize().x; ++x)
                    if (const std::uint8_t* p = At(pixels, x, y); p[0] > p[1] + 50) strip.Add({x, y});
            ASSERT_FALSE(ink.Empty() || strip.Empty());
            EXPECT_TRUE(ink.Inside(strip)) << "the text at " << ink << ", its strip at " << strip;
        }
    }
}

// Slow frames make the figures longest.
TEST_F(WindowLayerText, TheFrameMetersFiguresStayInItsBox) {
    // As frame rates these are 60, 4 and 0.4 a second.
    for (const double seconds : {1.0 / 60.0, 0.25, 2.5}) {
        Brezzo::FrameMeter meter;
        meter.Add(seconds);
        SCOPED_TRACE(meter.Text());
        const std::vector<std::uint8_t> pixels =
            Draw([&](Brezzo::UiPass& pass, glm::ivec2 size) { meter.Draw(pass, size); });
        const Extent ink = Ink(pixels);
        // The box's dark rows along its left edge, left of the text, and
        // its columns along its top, above the text: the text's shadow is
        // as dark but reaches neither.
        const auto dark = [](const std::uint8_t* p) { return p[0] < 90 && p[1] < 90 && p[2] < 90; };
        Extent box;
        for (int y = 0; y < _window->DrawableSize().y; ++y)
            if (dark(At(pixels, 5, y))) box.Add({5, y});
        ASSERT_FALSE(box.Empty()) << "no box drawn";
        // Adding points on row min.y + 1 never lowers min.y, so the scan stays on one row while
        // the box widens to its full columns.
        for (int x = 0; x < _window->DrawableSize().x; ++x)
            if (dark(At(pixels, x, box.min.y + 1))) box.Add({x, box.min.y + 1});
        ASSERT_FALSE(ink.Empty() || box.Empty());
        EXPECT_TRUE(ink.Inside(box)) << "the figures at " << ink << ", their box at " << box;
    }
}
