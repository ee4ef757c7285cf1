// The shipped game drawn on SDL's off-screen driver, in this process, so a
// test can raise the game's own events between frames and look at what the
// player would then see.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "app/window/GameWindow.h"
#include "app/window/WindowedGame.h"
#include "framework/cref/CrefEvent.h"
#include "game/setup/GameTypes.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/Resources.h"
#include "platform/runtime/Runtime.h"
#include "platform/services/StartupHooks.h"

// The GL driver leaves allocations behind in libraries unloaded before
// exit, which the leak checker can neither name nor be told to ignore.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace fs = std::filesystem;

namespace {
struct Frame {
    glm::ivec2 size{0};
    std::vector<std::uint8_t> rgba;  // top row first
    glm::ivec3 At(int x, int y) const {  // y from the bottom
        const std::uint8_t* p = &rgba[(static_cast<std::size_t>(size.y - 1 - y) * size.x + x) * 4];
        return {p[0], p[1], p[2]};
    }
    int Count(int x0, int x1, int y0, int y1, bool (*test)(glm::ivec3)) const {
        int n = 0;
        for (int x = x0; x < x1; ++x)
            for (int y = y0; y < y1; ++y) n += test(At(x, y)) ? 1 : 0;
        return n;
    }
    int Brightness(int x0, int x1, int y0, int y1) const {
        long sum = 0;
        for (int x = x0; x < x1; ++x)
            for (int y = y0; y < y1; ++y) {
                const glm::ivec3 p = At(x, y);
                sum += p.r + p.g + p.b;
            }
        return static_cast<int>(sum / ((x1 - x0) * (y1 - y0)));
    }
};
}  // namespace

TEST(GameScreen, TheWinPanelOpensOverTheSceneWhenItsEventIsRaised) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::unique_ptr<Brezzo::GameWindow> window;
    try {
        window = std::make_unique<Brezzo::GameWindow>("test", glm::ivec2(270, 480));
    } catch (const Brezzo::WindowUnavailable& error) {
        GTEST_SKIP() << "no off-screen window here: " << error.what();
    }
    const fs::path data = fs::temp_directory_path() / ("brezzo-screen-" + std::to_string(getpid()));
    fs::remove_all(data);
    RegisterGameTypes();
    auto content = std::make_shared<const Platform::ContentLibrary>(fs::path(BREZZO_SOURCE_DIR) / "content");
    Platform::Resources::Mount(content);
    {
        Platform::Runtime runtime(data);
        Brezzo::WindowedOptions options;
        options.frames = 330;
        options.fixedFrameTime = 1.0f / 60.0f;
        Brezzo::WindowedGame game(runtime, *window, options);
        // Past the logo's three seconds the area is in play; the event is
        // raised then, and the frame read a second later.
        Frame before, after;
        const std::uint64_t reader = runtime.AddSystem(Platform::FramePhase::Render, [&](float) {
            const std::int64_t frame = runtime.GetTime().FrameCount();
            if (frame == 260) before = {window->DrawableSize(), window->ReadPixels()};
            if (frame == 325) after = {window->DrawableSize(), window->ReadPixels()};
        });
        const std::uint64_t raiser = runtime.AddSystem(Platform::FramePhase::InputPoll, [&](float) {
            if (runtime.GetTime().FrameCount() == 265)
                Platform::Resources::Load<Nolvo::Cref::CrefEvent>("Cref/Events/BZ_showWinPanel")->InvokeEvent();
        });
        content->AddScenesToBuild(runtime);
        Platform::Services::StartupHooks::Run(Platform::Services::StartupPhase::BeforeFirstSceneLoad);
        runtime.LoadScene(0);
        Platform::Services::StartupHooks::Run(Platform::Services::StartupPhase::AfterFirstSceneLoad);
        game.Run();
        runtime.RemoveSystem(reader);
        runtime.RemoveSystem(raiser);
        ASSERT_FALSE(before.rgba.empty());
        ASSERT_FALSE(after.rgba.empty());
        const int w = after.size.x, h = after.size.y;
        // The scene dims behind the panel, down its edge.
        EXPECT_LT(after.Brightness(0, w / 12, h / 4, h * 3 / 4), before.Brightness(0, w / 12, h / 4, h * 3 / 4) / 2);
        // Its trophy and gold title across the top, under which the
        // counters dim.
        const auto gold = [](glm::ivec3 p) { return p.r > 200 && p.g > 160 && p.b < 120; };
        EXPECT_GT(after.Count(0, w, h * 3 / 4, h, gold), before.Count(0, w, h * 3 / 4, h, gold) + 300);
    }
    Platform::Resources::Unmount();
    fs::remove_all(data);
}
