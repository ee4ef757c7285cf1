// The settings panel in a window on SDL's off-screen driver, with the
// shipped level data: the start screen's gear opens it over the frozen
// game, a tap changes a setting at once and back goes on with the game.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <SDL.h>
#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>

#include "app/window/GameWindow.h"
#include "app/window/WindowedGame.h"
#include "app/window/detail/SettingsPanel.h"
#include "framework/cref/CrefEvent.h"
#include "game/settings/GameSettings.h"
#include "game/setup/GameTypes.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/Resources.h"
#include "platform/runtime/Runtime.h"
#include "tests/support/TempDirectory.h"

namespace {

// Turns a point of the panel's layout, whose y grows upwards, into an SDL mouse event, whose y
// grows downwards. With a height of 960 the layout's y 100 becomes 859, and y 0 becomes the last
// row, 959.
SDL_Event Mouse(Uint32 type, glm::vec2 pixel, int height) {
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = static_cast<int>(pixel.x);
    event.button.y = height - 1 - static_cast<int>(pixel.y);
    return event;
}

glm::vec2 Middle(const Brezzo::SettingsPanel::Box& box) { return (box.min + box.max) * 0.5f; }

}  // namespace

TEST(SettingsWindow, TheGearOpensThePanelOverTheFrozenGameATapChangesASettingAndBackGoesOn) {
    // SDL picks its video driver when video starts, so this has to come before the window is made.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const glm::ivec2 size(540, 960);
    std::unique_ptr<Brezzo::GameWindow> window;
    try {
        window = std::make_unique<Brezzo::GameWindow>("test", size);
    } catch (const Brezzo::WindowUnavailable& error) {
        GTEST_SKIP() << "no off-screen window here: " << error.what();
    }
    RegisterGameTypes();
    const auto library =
        std::make_shared<const Platform::ContentLibrary>(std::filesystem::path(BREZZO_SOURCE_DIR) / "content");
    Platform::Resources::Mount(library);
    TestSupport::TempDirectory data;
    Platform::Runtime runtime(data.Path());
    GameSettings settings;
    // Away from both ends of the range, so that one tap upwards shows as a whole step: 0.5 becomes
    // 0.6.
    settings.SetEffectsVolume(0.5f);
    const auto shot = std::filesystem::temp_directory_path() / ("brezzo-settings-" + std::to_string(getpid()) + ".png");
    Brezzo::WindowedOptions options;
    options.frames = 2;
    options.fixedFrameTime = 1.0f / 60.0f;
    options.screenshots = {{2, shot}};
    options.settings = &settings;
    {
        Brezzo::WindowedGame game(runtime, *window, options);
        // What the gear's button raises.
        library->Load<Nolvo::Cref::CrefEvent>("Cref/Settings/open")->InvokeEvent();
        // The picture is taken at the second and last frame of this run. Both frames are shown
        // without a step of the runtime, hence the count of 0.
        game.Run();
        EXPECT_EQ(runtime.GetTime().FrameCount(), 0) << "the game stands still under the panel";

        const Brezzo::SettingsPanel::Layout layout = Brezzo::SettingsPanel::LayOut(window->DrawableSize());
        // The order matters: the first row's tap needs the panel still open, and the back button
        // then closes it. Both taps wait in SDL's queue until the next run.
        for (const glm::vec2 at : {Middle(layout.rows[0].up), Middle(layout.back)}) {
            SDL_Event down = Mouse(SDL_MOUSEBUTTONDOWN, at, size.y), up = Mouse(SDL_MOUSEBUTTONUP, at, size.y);
            ASSERT_EQ(SDL_PushEvent(&down), 1);
            ASSERT_EQ(SDL_PushEvent(&up), 1);
        }
        options.screenshots.clear();
        game.Run();
    }
    EXPECT_FLOAT_EQ(settings.EffectsVolume(), 0.6f);
    EXPECT_GT(runtime.GetTime().FrameCount(), 0) << "back from the gear goes on with the game";
    Platform::Resources::Unmount();

    int width = 0, height = 0, channels = 0;
    // The 4 asks for four bytes a pixel whatever the file holds, which the offsets below rely on.
    // A picture that cannot be read gives null.
    std::unique_ptr<unsigned char, void (*)(void*)> pixels(stbi_load(shot.c_str(), &width, &height, &channels, 4),
                                                           stbi_image_free);
    // Removed before the check, so that a failed load leaves no file behind.
    std::filesystem::remove(shot);
    ASSERT_TRUE(pixels);
    const Brezzo::SettingsPanel::Layout layout = Brezzo::SettingsPanel::LayOut({width, height});
    // The picture's rows start at the top while the layout's y starts at the bottom. In a picture
    // of 540 by 960 the point (42, 100) is in row 859, at byte (859 * 540 + 42) * 4 = 1855608.
    auto at = [&](glm::vec2 p) {
        const unsigned char* q =
            pixels.get() +
            (static_cast<std::size_t>(height - 1 - static_cast<int>(p.y)) * width + static_cast<int>(p.x)) * 4;
        return glm::ivec3(q[0], q[1], q[2]);
    };
    // The back button's green face, left of its label; the panel's pale one.
    const glm::ivec3 back = at({layout.back.min.x + 12.0f, Middle(layout.back).y});
    const glm::ivec3 panel = at(layout.panel.min + glm::vec2(30.0f));
    EXPECT_GT(back.g, back.r + 40) << back.r << " " << back.g << " " << back.b;
    // Out of 765 for pure white: more than 200 a channel on average.
    EXPECT_GT(panel.r + panel.g + panel.b, 600);
}
