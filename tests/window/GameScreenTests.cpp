// Content drawn on SDL's off-screen driver, in this process, so a test can
// change the game between frames and look at what the player would then see.
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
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
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/services/StartupHooks.h"
#include "platform/services/TestAdOverlay.h"

// The GL driver leaves allocations behind in libraries unloaded before
// exit, which the leak checker can neither name nor be told to ignore.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace fs = std::filesystem;

namespace {
struct Frame {
    glm::ivec2 size{0};
    std::vector<std::uint8_t> rgba;      // top row first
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

// Runs the content in `folder` for `frames` frames of 1/60 s in a window of
// `size`: `change` is called at the start of each frame (its input poll), and
// the picture of each frame listed in `shots` is kept, in order.
struct Screen {
    std::vector<Frame> shots;
    std::string unavailable;  // why no window could open, if none could
};
Screen RunOnScreen(const fs::path& folder, glm::ivec2 size, std::int64_t frames, const std::vector<std::int64_t>& shots,
                   const std::function<void(Platform::Runtime&, std::int64_t frame)>& change) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::unique_ptr<Brezzo::GameWindow> window;
    try {
        window = std::make_unique<Brezzo::GameWindow>("test", size);
    } catch (const Brezzo::WindowUnavailable& error) {
        return {{}, error.what()};
    }
    const fs::path data = fs::temp_directory_path() / ("brezzo-screen-" + std::to_string(getpid()));
    fs::remove_all(data);
    RegisterGameTypes();
    auto content = std::make_shared<const Platform::ContentLibrary>(folder);
    Platform::Resources::Mount(content);
    Screen screen;
    {
        Platform::Runtime runtime(data);
        Brezzo::WindowedOptions options;
        options.frames = frames;
        options.fixedFrameTime = 1.0f / 60.0f;
        Brezzo::WindowedGame game(runtime, *window, options);
        const std::uint64_t reader = runtime.AddSystem(Platform::FramePhase::Render, [&](float) {
            const std::int64_t frame = runtime.GetTime().FrameCount();
            for (const std::int64_t shot : shots)
                if (frame == shot) screen.shots.push_back({window->DrawableSize(), window->ReadPixels()});
        });
        const std::uint64_t changer = runtime.AddSystem(
            Platform::FramePhase::InputPoll, [&](float) { change(runtime, runtime.GetTime().FrameCount()); });
        content->AddScenesToBuild(runtime);
        Platform::Services::StartupHooks::Run(Platform::Services::StartupPhase::BeforeFirstSceneLoad);
        runtime.LoadScene(0);
        Platform::Services::StartupHooks::Run(Platform::Services::StartupPhase::AfterFirstSceneLoad);
        game.Run();
        runtime.RemoveSystem(reader);
        runtime.RemoveSystem(changer);
    }
    Platform::Resources::Unmount();
    fs::remove_all(data);
    return screen;
}

// How many pixels of two pictures of one size differ by more than a trace.
int PixelsApart(const Frame& a, const Frame& b) {
    int apart = 0;
    for (int x = 0; x < a.size.x; ++x)
        for (int y = 0; y < a.size.y; ++y) {
            const glm::ivec3 d = glm::abs(a.At(x, y) - b.At(x, y));
            apart += d.r + d.g + d.b > 6 ? 1 : 0;
        }
    return apart;
}
}  // namespace

TEST(GameScreen, TheWinPanelOpensOverTheSceneWhenItsEventIsRaised) {
    // Past the logo's three seconds the area is in play; the event is raised
    // then, and the frame read a second later.
    const Screen screen = RunOnScreen(
        fs::path(BREZZO_SOURCE_DIR) / "content", {270, 480}, 330, {260, 325},
        [](Platform::Runtime&, std::int64_t frame) {
            if (frame == 265)
                Platform::Resources::Load<Nolvo::Cref::CrefEvent>("Cref/Events/BZ_showWinPanel")->InvokeEvent();
        });
    if (!screen.unavailable.empty()) GTEST_SKIP() << "no off-screen window here: " << screen.unavailable;
    ASSERT_EQ(screen.shots.size(), 2u);
    const Frame& before = screen.shots[0];
    const Frame& after = screen.shots[1];
    const int w = after.size.x, h = after.size.y;
    // The scene dims behind the panel, down its edge.
    EXPECT_LT(after.Brightness(0, w / 12, h / 4, h * 3 / 4), before.Brightness(0, w / 12, h / 4, h * 3 / 4) / 2);
    // Its trophy and gold title across the top, under which the counters dim.
    const auto gold = [](glm::ivec3 p) { return p.r > 200 && p.g > 160 && p.b < 120; };
    EXPECT_GT(after.Count(0, w, h * 3 / 4, h, gold), before.Count(0, w, h * 3 / 4, h, gold) + 300);
}

// The sun's picture of what rests is kept from frame to frame and drawn again
// only where a kept caster moves or goes. Drawn that way, the yard must look
// as it does when the crate stood at its new place (or was never there)
// before anything was kept: no shadow left behind where it stood, and the
// neighbour's shadow under the cleared patch drawn back.
TEST(GameScreen, ACrateThatMovesOrGoesAfterTheShadowsWereKeptLeavesNoShadowBehind) {
    using Change = std::function<void(Platform::Runtime&)>;
    const auto mover = [](Platform::Runtime& runtime) -> Platform::SceneObject& {
        for (Platform::MeshRenderer* renderer : runtime.FindObjectsOfType<Platform::MeshRenderer>())
            if (renderer->GetSceneObject().Name() == "Mover") return renderer->GetSceneObject();
        throw std::runtime_error("the fixture has no Mover");
    };
    const struct {
        const char* what;
        Change change;
    } cases[] = {
        {"moved",
         [&](Platform::Runtime& runtime) {
             mover(runtime).GetTransform().SetPosition({3.0f, 1.0f, -2.0f});
         }},
        {"gone", [&](Platform::Runtime& runtime) { runtime.Destroy(mover(runtime)); }},
    };
    const fs::path yard = fs::path(BREZZO_SOURCE_DIR) / "tests/window/fixtures/shadows";
    // Read just after the change (the crate among what moves) and once it
    // has rested long enough to be kept again.
    const std::vector<std::int64_t> shots{99, 104, 200};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Screen late =
            RunOnScreen(yard, {320, 320}, 201, shots, [&](Platform::Runtime& runtime, std::int64_t frame) {
                if (frame == 100) c.change(runtime);
            });
        if (!late.unavailable.empty()) GTEST_SKIP() << "no off-screen window here: " << late.unavailable;
        const Screen early =
            RunOnScreen(yard, {320, 320}, 201, shots, [&](Platform::Runtime& runtime, std::int64_t frame) {
                if (frame == 1) c.change(runtime);
            });
        ASSERT_EQ(late.shots.size(), 3u);
        ASSERT_EQ(early.shots.size(), 3u);
        // The change shows: otherwise the pictures below would agree for
        // want of shadows.
        EXPECT_GT(PixelsApart(late.shots[0], late.shots[1]), 400);
        EXPECT_LE(PixelsApart(late.shots[1], early.shots[1]), 8);
        EXPECT_LE(PixelsApart(late.shots[2], early.shots[2]), 8);
    }
}

namespace {
// The test ads as the window shows them: the banner the game shows while it
// plays, a strip across the foot of the screen with its blue badge; then a
// full-screen ad's page, a white card over the dimmed game with its red
// close control at the top right, inside the screen. One size a test: the
// publisher SDK starts once a process.
void ExpectTestAdsShownAt(glm::ivec2 size) {
    {
        const Screen screen = RunOnScreen(
            fs::path(BREZZO_SOURCE_DIR) / "content", size, 720, {650, 715}, [](Platform::Runtime&, std::int64_t frame) {
                if (frame == 660)
                    Platform::Services::TestAdOverlay::Open({"unit", "INTER", "Simulated Network", "", 0.0}, 5.0,
                                                            [](bool) {});
            });
        if (!screen.unavailable.empty()) GTEST_SKIP() << "no off-screen window here: " << screen.unavailable;
        ASSERT_EQ(screen.shots.size(), 2u);
        const Frame& playing = screen.shots[0];
        const Frame& ad = screen.shots[1];
        const int w = size.x, h = size.y;
        // The strip: the layer's 150 units of 1920, scaled as the layer is.
        const int strip = static_cast<int>(150.0f * std::sqrt(w / 1080.0f * h / 1920.0f));
        const auto blue = [](glm::ivec3 p) { return p.b > 180 && p.r < 140 && p.b > p.r + 60; };
        EXPECT_GT(playing.Count(0, w / 3, 0, strip, blue), strip * strip / 8) << "no test badge at the foot";
        EXPECT_LT(playing.Brightness(0, w, 1, 3), 200) << "no dark strip along the bottom edge";

        // The page: the card's white fills the middle, the game dims round it.
        const auto white = [](glm::ivec3 p) { return p.r > 225 && p.g > 225 && p.b > 225; };
        const auto red = [](glm::ivec3 p) { return p.r > 190 && p.g < 120 && p.b < 110; };
        EXPECT_LT(ad.Brightness(0, w / 20, 0, h), playing.Brightness(0, w / 20, 0, h) / 3) << "the game is not dimmed";
        EXPECT_GT(ad.Count(w / 4, w * 3 / 4, h / 8, h * 7 / 8, white), 0) << "no card";
        const int closeRed = ad.Count(w / 2, w, h / 2, h, red);
        EXPECT_GT(closeRed, 40) << "no close control at the top right";
        EXPECT_EQ(ad.Count(0, w / 2, 0, h, red), 0) << "red where no close control is";
    }
}
}  // namespace

TEST(GameScreen, TheTestAdsShowAsATestNetworksBannerAndPageOnAPhone) { ExpectTestAdsShownAt({270, 480}); }

TEST(GameScreen, TheTestAdsShowAsATestNetworksBannerAndPageOnALandscapeWindow) { ExpectTestAdsShownAt({640, 360}); }
