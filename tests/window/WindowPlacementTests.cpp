/*
 * Checks which size the game's window opens at and what is remembered of it from one run to the
 * next. The first test is a table of display areas and expected sizes. The second plays four runs
 * in a row over one temporary folder, and their order matters: each later run starts from the
 * width and height that the earlier ones kept.
 */
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/window/GameWindow.h"
#include "app/window/WindowPlacement.h"
#include "framework/cref/CrefINT.h"
#include "framework/cref/CrefTypes.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/Resources.h"
#include "platform/runtime/Runtime.h"
#include "tests/support/TempDirectory.h"

namespace fs = std::filesystem;
using Brezzo::GameWindow;
using Brezzo::PortraitSizeWithin;
using Brezzo::WindowPlacement;

TEST(PortraitSizeWithin, TheGamesShapeAsLargeAsTheUsableAreaAllowsWithRoomForTheFrame) {
    const struct {
        glm::ivec2 usable, size;
        const char* what;
    } cases[] = {
        {{1920, 1040}, {538, 956}, "a landscape desktop: the height decides"},
        {{1366, 728}, {376, 669}, "a small laptop with a panel: the 540 x 960 of old did not fit"},
        {{800, 2000}, {736, 1308}, "a tall narrow display: the width decides"},
        {{1080, 1920}, {993, 1766}, "a portrait display"},
        {{40, 60}, {540, 960}, "a display that reports nonsense: the old default"},
    };
    for (const auto& c : cases) {
        const glm::ivec2 size = PortraitSizeWithin(c.usable);
        EXPECT_EQ(size, c.size) << c.what;
        // Guards the table itself: an expected height above the usable one fails here. The 40 x 60
        // row gets the 960 default as its limit.
        EXPECT_LE(size.y, c.usable.y < 64 ? 960 : c.usable.y) << c.what;
    }
}

namespace {
// The level data of the window's variables only, copied from the game's.
void WriteWindowContent(const fs::path& folder) {
    // fs::copy makes the last folder of its target but not the parents, so these must exist first.
    fs::create_directories(folder / "assets" / "Cref");
    std::ofstream(folder / "build.json") << R"({ "scenes": [] })";
    fs::copy(fs::path(BREZZO_SOURCE_DIR) / "content/assets/Cref/Window", folder / "assets/Cref/Window");
}

// Returns null where no window can be opened. The first run turns that into a skip, so the later
// runs do not ask again.
std::unique_ptr<GameWindow> OpenOffScreen(glm::ivec2 size) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    try {
        return std::make_unique<GameWindow>("test", size);
    } catch (const Brezzo::WindowUnavailable&) {
        return nullptr;
    }
}
}  // namespace

TEST(WindowPlacement, TheNextRunOpensAtTheSizeTheLastClosedWithEvenFromFullScreen) {
    const TestSupport::TempDirectory folder;
    WriteWindowContent(folder.Path() / "content");
    Nolvo::Cref::RegisterCrefTypes();
    Platform::Resources::Mount(std::make_shared<const Platform::ContentLibrary>(folder.Path() / "content"));
    const auto kept = [](const char* name) {
        return Platform::Resources::Load<Nolvo::Cref::CrefINT>(std::string("Cref/Window/") + name);
    };
    // Each block is one run of the game: its own runtime, window and placement.
    {
        // Declared first and so destroyed last, after the placement and the window.
        Platform::Runtime runtime(folder.Path() / "data");
        std::unique_ptr<GameWindow> window = OpenOffScreen({300, 500});
        if (!window) GTEST_SKIP() << "no off-screen window here";
        WindowPlacement placement;
        placement.Restore(*window);
        EXPECT_EQ(window->Size(), glm::ivec2(300, 500)) << "nothing kept yet: the size it opened with";
        // Unlike the 300 x 500 that every run opens with, so the next run can tell a restored size
        // from the opening one.
        window->Place(window->Position(), {320, 560});
        placement.Keep(*window);
    }
    {
        Platform::Runtime runtime(folder.Path() / "data");
        std::unique_ptr<GameWindow> window = OpenOffScreen({300, 500});
        WindowPlacement placement;
        placement.Restore(*window);
        EXPECT_EQ(window->Size(), glm::ivec2(320, 560)) << "the size the last run closed with";
        // Must come before the switch, while the window still has its 320 x 560.
        placement.BeforeFullScreen(*window);
        window->SetFullScreen(true);
        placement.Keep(*window);
        EXPECT_EQ(kept("windowWidth")->Value(), 320) << "full screen keeps the window to come back to";
        EXPECT_EQ(kept("windowHeight")->Value(), 560);
    }
    {
        Platform::Runtime runtime(folder.Path() / "data");
        std::unique_ptr<GameWindow> window = OpenOffScreen({300, 500});
        WindowPlacement placement;
        placement.Restore(*window);
        window->SetFullScreen(true);  // as the settings would, unnoted
        placement.Keep(*window);
        // Loads the value again, so the check is on what was saved and not on what is in memory.
        kept("windowWidth")->LoadValue();
        EXPECT_EQ(kept("windowWidth")->Value(), 320) << "never a window this run: the one from before stays kept";
    }
    {
        Platform::Runtime runtime(folder.Path() / "data");
        // Saved before Restore runs, as if an earlier run had closed at this width.
        kept("windowWidth")->SetValue(100000);
        kept("windowWidth")->SaveValue();
        std::unique_ptr<GameWindow> window = OpenOffScreen({300, 500});
        WindowPlacement placement;
        placement.Restore(*window);
        EXPECT_LT(window->Size().x, 100000) << "a size kept from a larger display is cut down to this one";
    }
    Platform::Resources::Unmount();
}
