#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>

#include "tests/support/ChildProcess.h"
#include "tests/support/TempDirectory.h"

namespace fs = std::filesystem;

namespace {
const std::string game = BREZZO_EXECUTABLE;
const fs::path fixture = fs::path(BREZZO_SOURCE_DIR) / "tests/window/fixtures/shapes";
const fs::path modelFixture = fs::path(BREZZO_SOURCE_DIR) / "tests/window/fixtures/models";

struct Pixel {
    int r, g, b;
};

struct Picture {
    int width = 0, height = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> data{nullptr, stbi_image_free};

    // x from the left, y from the bottom, as the game counts screen pixels.
    Pixel At(int x, int y) const {
        const unsigned char* p = data.get() + (static_cast<std::size_t>(height - 1 - y) * width + x) * 4;
        return {p[0], p[1], p[2]};
    }
    bool IsFlat() const {
        const std::size_t count = static_cast<std::size_t>(width) * height;
        for (std::size_t i = 1; i < count; ++i)
            if (std::memcmp(data.get() + i * 4, data.get(), 3) != 0) return false;
        return true;
    }
};

Picture Load(const fs::path& file) {
    Picture picture;
    int channels = 0;
    picture.data.reset(stbi_load(file.c_str(), &picture.width, &picture.height, &channels, 4));
    return picture;
}

bool HaveXvfb() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }

class GameWindow : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        folder =
            fs::temp_directory_path() / ("brezzo-window-" + std::string(test->name()) + "-" + std::to_string(getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder / "data");
    }
    void TearDown() override { fs::remove_all(folder); }

    // Runs the game with these arguments (and a save folder of its own);
    // returns its exit status, its error output in `errors`.
    int Run(const std::string& prefix, const std::string& arguments) {
        const fs::path errorFile = folder / "stderr.txt";
        const std::string command = prefix + " '" + game + "' --data-dir '" + (folder / "data").string() + "' " +
                                    arguments + " >/dev/null 2>'" + errorFile.string() + "'";
        const int status = std::system(command.c_str());
        std::ifstream in(errorFile);
        std::stringstream text;
        text << in.rdbuf();
        errors = text.str();
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // Runs that start SDL: D-Bus and the GL driver leave allocations behind
    // in libraries, some unloaded before exit, which the leak checker can
    // neither name nor be told to ignore. The game's own code is
    // leak-checked by the runs that never start SDL.
    static constexpr const char* sdlLeaksIgnored = "ASAN_OPTIONS=detect_leaks=0";
    // A virtual display with Mesa's software OpenGL.
    int RunOnVirtualDisplay(const std::string& arguments) {
        return Run(std::string(sdlLeaksIgnored) + " xvfb-run -a -s '-screen 0 1024x1024x24'", arguments);
    }

    fs::path folder;
    std::string errors;
};
}  // namespace

TEST_F(GameWindow, TheScreenshotShowsEveryKindOfThingTheSceneHolds) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    const fs::path shot = folder / "shapes.png";
    ASSERT_EQ(
        RunOnVirtualDisplay("--content '" + fixture.string() +
                            "' --window-width 360 --window-height 640 --frames 5 --screenshot '" + shot.string() + "'"),
        0)
        << errors;
    const Picture picture = Load(shot);
    ASSERT_TRUE(picture.data) << "no PNG at " << shot;
    ASSERT_EQ(picture.width, 360);
    ASSERT_EQ(picture.height, 640);
    EXPECT_FALSE(picture.IsFlat());

    auto near = [](Pixel p, Pixel q) {
        return std::abs(p.r - q.r) <= 3 && std::abs(p.g - q.g) <= 3 && std::abs(p.b - q.b) <= 3;
    };
    const Pixel background{51, 77, 128};  // the camera's (0.2, 0.3, 0.5)
    EXPECT_TRUE(near(picture.At(350, 300), background));
    // A green cube stands here, faded out all the way by its "_Reveal".
    EXPECT_TRUE(near(picture.At(330, 420), background));
    // The red cube in the middle, lit but red.
    const Pixel cube = picture.At(180, 330);
    EXPECT_GT(cube.r, 90);
    EXPECT_LT(cube.g, 10);
    EXPECT_LT(cube.b, 10);
    // The bottom bar is filled half way from the left.
    EXPECT_TRUE(near(picture.At(90, 30), {0, 255, 0}));
    EXPECT_TRUE(near(picture.At(270, 30), background));
    // The dial, filled a quarter clockwise from the top: its top-right
    // quarter only.
    EXPECT_TRUE(near(picture.At(345, 336), {255, 0, 255}));
    EXPECT_TRUE(near(picture.At(305, 336), background));
    EXPECT_TRUE(near(picture.At(345, 304), background));
    // The sign on the world canvas below the rail.
    EXPECT_TRUE(near(picture.At(180, 112), {0, 255, 255}));
    // The mat, a world canvas lying on the floor nearer the camera: seen in
    // perspective at its place, not flattened into the plane z = 0.
    EXPECT_TRUE(near(picture.At(330, 50), {128, 0, 255}));
    // The white panel at half opacity over the background.
    EXPECT_TRUE(near(picture.At(36, 320), {153, 166, 191}));
    // Orange sparks somewhere: nothing else in the scene is orange.
    bool sparks = false;
    for (int x = 0; x < 360 && !sparks; ++x)
        for (int y = 0; y < 640 && !sparks; ++y) {
            const Pixel p = picture.At(x, y);
            sparks = p.r > 200 && p.g > 100 && p.g < 180 && p.b < 100;
        }
    EXPECT_TRUE(sparks);
    // The title: white glyphs over the background in the top band.
    bool glyphs = false;
    for (int x = 0; x < 360 && !glyphs; ++x)
        for (int y = 520; y < 630 && !glyphs; ++y) glyphs = near(picture.At(x, y), {255, 255, 255});
    EXPECT_TRUE(glyphs);
}

// Models are closed solids drawn without the faces turned away: a box
// holding another shows its outside, placed as it is and mirrored, never the
// box inside through faces dropped the wrong way round.
TEST_F(GameWindow, ModelsShowTheirOutsidePlacedAsTheyAreAndMirrored) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    const fs::path shot = folder / "models.png";
    ASSERT_EQ(
        RunOnVirtualDisplay("--content '" + modelFixture.string() +
                            "' --window-width 320 --window-height 240 --frames 3 --screenshot '" + shot.string() + "'"),
        0)
        << errors;
    const Picture picture = Load(shot);
    ASSERT_TRUE(picture.data) << "no PNG at " << shot;
    ASSERT_EQ(picture.width, 320);
    for (const int x : {100, 205}) {
        SCOPED_TRACE(x);
        // The middle of each box: its white outside, lit, not the yellow
        // box inside and not the background.
        const Pixel p = picture.At(x, 120);
        EXPECT_GT(p.r, 90);
        EXPECT_LT(std::abs(p.r - p.b), 12) << p.r << " " << p.g << " " << p.b;
        EXPECT_LT(std::abs(p.g - p.b), 12) << p.r << " " << p.g << " " << p.b;
    }
}

// Out of doors the sky fills what the world leaves empty and nothing else:
// blue overhead paling to the horizon, the land below, the box in front of
// both with its shadow on the land; the camera's background nowhere.
TEST_F(GameWindow, TheSkyFillsOnlyWhatTheWorldLeavesEmpty) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    const fs::path shot = folder / "horizon.png";
    ASSERT_EQ(RunOnVirtualDisplay("--content '" + modelFixture.string() +
                                  "' --scene Horizon --window-width 480 --window-height 320 --frames 3 --screenshot '" +
                                  shot.string() + "'"),
              0)
        << errors;
    const Picture picture = Load(shot);
    ASSERT_TRUE(picture.data) << "no PNG at " << shot;
    ASSERT_EQ(picture.width, 480);
    const Pixel top = picture.At(240, 310), horizon = picture.At(240, 180);
    EXPECT_GT(top.b, top.r + 60);
    EXPECT_GT(horizon.r, top.r + 40) << "no haze towards the horizon";
    const Pixel land = picture.At(300, 40), shadow = picture.At(120, 88), box = picture.At(65, 130);
    EXPECT_GT(land.g, land.r + 20);
    EXPECT_GT(land.g, land.b + 20);
    EXPECT_LT(shadow.g, land.g - 30) << "no shadow under the box";
    EXPECT_GT(box.b, 200);
    EXPECT_LT(std::abs(box.r - box.b), 30);
    int background = 0;
    for (int x = 0; x < picture.width; ++x)
        for (int y = 0; y < picture.height; ++y) {
            const Pixel p = picture.At(x, y);
            background += p.r > 200 && p.g < 60 && p.b > 200 ? 1 : 0;
        }
    EXPECT_EQ(background, 0);
}

TEST_F(GameWindow, TheGameShowsItsSceneOnceTheLogoHasGone) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    const fs::path shot = folder / "game.png";
    // Frames are paced to at most 60 a second, so 240 of them outlast the
    // logo's 3 seconds.
    ASSERT_EQ(
        RunOnVirtualDisplay("--window-width 270 --window-height 480 --frames 240 --screenshot '" + shot.string() + "'"),
        0)
        << errors;
    const Picture picture = Load(shot);
    ASSERT_TRUE(picture.data) << "no PNG at " << shot;
    EXPECT_EQ(picture.width, 270);
    EXPECT_EQ(picture.height, 480);
    EXPECT_FALSE(picture.IsFlat());

    // The counters sit in the top corners, drawn over the scene: gold of the
    // coin on the left, blue of the diamond on the right, white figures.
    auto count = [&](int x0, int x1, int y0, int y1, auto&& test) {
        int n = 0;
        for (int x = x0; x < x1; ++x)
            for (int y = y0; y < y1; ++y) n += test(picture.At(x, y)) ? 1 : 0;
        return n;
    };
    const int top = picture.height - 70;
    const auto gold = [](Pixel p) { return p.r > 200 && p.g > 130 && p.g < 220 && p.b < 90; };
    const auto gem = [](Pixel p) { return p.b > 200 && p.r < 150 && p.b > p.r + 60; };
    const auto figure = [](Pixel p) { return p.r > 235 && p.g > 235 && p.b > 235; };
    EXPECT_GT(count(0, 100, top, picture.height, gold), 60) << "no coin at the top left";
    EXPECT_GT(count(170, 270, top, picture.height, gem), 60) << "no diamond at the top right";
    EXPECT_GT(count(0, 270, top, picture.height, figure), 20) << "no figures on the counters";

    // The world is many things, not one colour: the middle of the screen
    // holds several colours, each over a fair part of it.
    std::map<int, int> buckets;
    for (int x = 0; x < picture.width; ++x)
        for (int y = 100; y < 380; ++y) {
            const Pixel p = picture.At(x, y);
            ++buckets[(p.r / 32) * 64 + (p.g / 32) * 8 + p.b / 32];
        }
    const int area = picture.width * 280;
    const auto common =
        std::count_if(buckets.begin(), buckets.end(), [&](const auto& bucket) { return bucket.second * 100 > area; });
    EXPECT_GE(common, 4) << "the world is nearly one colour";
}

TEST_F(GameWindow, TheSameFramesSeedAndSizeGiveTheSamePicture) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    std::vector<Picture> shots;
    for (const char* name : {"first.png", "second.png"}) {
        const fs::path shot = folder / name;
        // A fresh save folder each time: the first run's saves must not
        // change the second's start.
        fs::remove_all(folder / "data");
        fs::create_directories(folder / "data");
        ASSERT_EQ(RunOnVirtualDisplay("--seed 11 --window-width 270 --window-height 480 --frames 240 --screenshot '" +
                                      shot.string() + "'"),
                  0)
            << errors;
        shots.push_back(Load(shot));
        ASSERT_TRUE(shots.back().data) << "no PNG at " << shot;
    }
    ASSERT_EQ(shots[0].width, shots[1].width);
    ASSERT_EQ(shots[0].height, shots[1].height);
    const std::size_t bytes = static_cast<std::size_t>(shots[0].width) * shots[0].height * 4;
    EXPECT_EQ(std::memcmp(shots[0].data.get(), shots[1].data.get(), bytes), 0);
}

TEST_F(GameWindow, TheLogoSceneShowsTheLogo) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    const fs::path shot = folder / "logo.png";
    ASSERT_EQ(
        RunOnVirtualDisplay("--window-width 270 --window-height 480 --frames 30 --screenshot '" + shot.string() + "'"),
        0)
        << errors;
    const Picture picture = Load(shot);
    ASSERT_TRUE(picture.data) << "no PNG at " << shot;
    ASSERT_EQ(picture.width, 270);
    // The emblem's warm disc stands above the middle, on a blue sky.
    int warm = 0, white = 0;
    for (int x = 60; x < 210; ++x)
        for (int y = 240; y < 400; ++y) {
            const Pixel p = picture.At(x, y);
            warm += p.r > 220 && p.g > 130 && p.b < 140;
            white += p.r > 235 && p.g > 235 && p.b > 235;
        }
    EXPECT_GT(warm, 2000) << "no emblem";
    EXPECT_GT(white, 300) << "no funnel on the emblem";
    const Pixel corner = picture.At(5, 470);
    EXPECT_GT(corner.b, corner.r + 40) << "the sky is not blue";
    // The name in white letters below the emblem.
    int letters = 0;
    for (int x = 0; x < 270; ++x)
        for (int y = 140; y < 240; ++y) {
            const Pixel p = picture.At(x, y);
            letters += p.r > 245 && p.g > 245 && p.b > 245;
        }
    EXPECT_GT(letters, 500) << "no name";
}

TEST_F(GameWindow, StatsReportFrameTimesAtExit) {
    const struct {
        std::string run;
        bool window;
    } cases[] = {{"--headless --frames 20 --stats", false},
                 {"--frames 20 --stats --screenshot '" + (folder / "s.png").string() + "'", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.run);
        if (c.window && !HaveXvfb()) continue;
        const fs::path out = folder / "out.txt";
        const std::string prefix = c.window ? std::string(sdlLeaksIgnored) + " xvfb-run -a" : "";
        const std::string command = prefix + " '" + game + "' --data-dir '" + (folder / "data").string() + "' " +
                                    c.run + " >'" + out.string() + "' 2>/dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0);
        std::ifstream in(out);
        std::stringstream text;
        text << in.rdbuf();
        const std::string line = text.str();
        EXPECT_NE(line.find("stats: 20 frames, "), std::string::npos) << line;
        for (const char* figure : {" fps", "p50 ", "p90 ", "p99 ", "max "})
            EXPECT_NE(line.find(figure), std::string::npos) << figure << " missing from: " << line;
    }
}

TEST_F(GameWindow, WithoutADisplayTheGameRunsHeadlessAndSaysSo) {
    const struct {
        std::string environment;
        std::string notice;
    } cases[] = {
        {"env -u DISPLAY -u WAYLAND_DISPLAY", "no display (DISPLAY and WAYLAND_DISPLAY are unset), running headless"},
        // A display that does not answer: SDL must not fall back to drawing
        // off screen and call that a window.
        {std::string("env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:987 ") + sdlLeaksIgnored,
         "SDL video does not start"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.environment);
        EXPECT_EQ(Run(c.environment, "--frames 3"), 0) << errors;
        EXPECT_NE(errors.find(c.notice), std::string::npos) << errors;
        EXPECT_NE(errors.find("running headless"), std::string::npos) << errors;
        // A screenshot cannot be had without a window: a failure, not silence.
        EXPECT_NE(Run(c.environment, "--frames 3 --screenshot '" + (folder / "none.png").string() + "'"), 0);
        EXPECT_NE(errors.find("--screenshot needs a window"), std::string::npos) << errors;
        EXPECT_FALSE(fs::exists(folder / "none.png"));
        // Asked for, headless says nothing about displays.
        EXPECT_EQ(Run(c.environment, "--headless --frames 3"), 0) << errors;
        EXPECT_EQ(errors.find("running headless"), std::string::npos) << errors;
    }
}

// A screenshot run succeeds when its pictures were written, with the bot
// playing too (which wins no area in a few frames), and one run can write
// the pictures of several moments.
TEST_F(GameWindow, ScreenshotRunsWriteEveryPictureAskedForAndSucceed) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    const std::string size = " --window-width 180 --window-height 320";
    ASSERT_EQ(RunOnVirtualDisplay("--autoplay --seed 3 --frames 4 --screenshot '" + (folder / "one.png").string() +
                                  "'" + size),
              0)
        << errors;
    EXPECT_GT(Load(folder / "one.png").width, 0);

    const fs::path shots = folder / "shots";
    ASSERT_EQ(RunOnVirtualDisplay("--autoplay --seed 3 --screenshot-at 2,300,5 '" + shots.string() + "'" + size), 0)
        << errors;
    std::vector<std::string> written;
    for (const auto& entry : fs::directory_iterator(shots)) written.push_back(entry.path().filename().string());
    std::sort(written.begin(), written.end());
    EXPECT_EQ(written, (std::vector<std::string>{"frame-000002.png", "frame-000005.png", "frame-000300.png"}));
    // Moments apart: the logo gives way to the game.
    const Picture early = Load(shots / "frame-000002.png");
    const Picture late = Load(shots / "frame-000300.png");
    ASSERT_EQ(early.width, 180);
    ASSERT_EQ(late.width, 180);
    EXPECT_NE(std::memcmp(early.data.get(), late.data.get(), 180 * 320 * 4), 0) << "the same picture twice";
}

// A replay shows the frame asked for or says it cannot, before it starts.
TEST_F(GameWindow, AReplayScreenshotAfterTheRecordingsEndIsRefused) {
    const fs::path recording = fs::path(BREZZO_SOURCE_DIR) / "tests/replay/recordings/hand-session.jsonl";
    const fs::path shot = folder / "late.png";
    for (const std::string& ask : {"--frames 5000 --screenshot '" + shot.string() + "'",
                                   "--screenshot-at 10,1201 '" + (folder / "shots").string() + "'"}) {
        SCOPED_TRACE(ask);
        EXPECT_EQ(Run("SDL_VIDEODRIVER=offscreen", "--replay-anyway --replay '" + recording.string() + "' " + ask), 2)
            << errors;
        EXPECT_NE(errors.find("ends after 1200 frames"), std::string::npos) << errors;
        EXPECT_FALSE(fs::exists(shot));
    }
}

namespace {
// Every file under `root` and what it holds.
std::map<std::string, std::string> FilesUnder(const fs::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file()) {
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            files[entry.path().lexically_relative(root).string()] = text.str();
        }
    return files;
}
}  // namespace

// Pictures are made of a new player's game, in a data folder of the run's
// own that it removes afterwards: the player's saves (found as the game finds
// them, through the environment) are left as they were. A folder given with
// --data-dir is the one used.
TEST_F(GameWindow, AScreenshotRunLeavesThePlayersSavesAlone) {
    const TestSupport::TempDirectory home("home"), temporary("tmp"), given("given");
    fs::create_directories(home.Path() / "brezzo" / "Cref");
    std::ofstream(home.Path() / "brezzo" / "Cref" / "playerMoneyCount.sav") << "the player's own save";
    const std::map<std::string, std::string> playerFiles = FilesUnder(home.Path());
    TestSupport::ProgramOptions options;
    options.environment = {"SDL_VIDEODRIVER=offscreen",
                           "ASAN_OPTIONS=detect_leaks=0",
                           "HOME=" + home.Path().string(),
                           "XDG_DATA_HOME=" + home.Path().string(),
                           "BREZZO_DATA_DIR=" + (home.Path() / "brezzo").string(),
                           "TMPDIR=" + temporary.Path().string()};
    // Past the logo, with the bot playing: the game has written its first
    // saves by then.
    const std::vector<std::string> pictures{"--autoplay", "--seed",          "3",  "--window-width",
                                            "180",        "--window-height", "320"};
    const struct {
        const char* what;
        std::vector<std::string> arguments;
    } cases[] = {
        {"one picture", {"--frames", "200", "--screenshot", (folder / "one.png").string()}},
        {"several", {"--screenshot-at", "2,200", (folder / "shots").string()}},
        {"a folder given",
         {"--frames", "200", "--screenshot", (folder / "two.png").string(), "--data-dir", given.Path().string()}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> arguments{game};
        arguments.insert(arguments.end(), pictures.begin(), pictures.end());
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const TestSupport::ProgramResult run = TestSupport::RunProgram(arguments, options);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(FilesUnder(home.Path()), playerFiles);
        EXPECT_TRUE(fs::is_empty(temporary.Path())) << "the run's own data folder was left behind";
    }
    EXPECT_TRUE(fs::exists(given.Path() / "NolvoCore.dat"));
}
