/*
 * Pushes SDL events into the queue of an off-screen window and checks where they end up. In play,
 * a step of the runtime polls the input source, which turns them into game input or into requests
 * that are handed over once. While paused, the source is polled directly and gives back the
 * presses for the menu. Other tests run a whole windowed game on the same runtime and window, then
 * judge it by a screenshot or by counting steps. The menu's layout and the frame meter are checked
 * without a window.
 */
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>

#include "app/window/GameWindow.h"
#include "app/window/WindowedGame.h"
#include "app/window/detail/FrameMeter.h"
#include "app/window/detail/PauseMenu.h"
#include "app/window/detail/WindowInput.h"
#include "platform/runtime/Runtime.h"

// A window on SDL's off-screen driver leaves allocations of the GL driver
// behind in libraries unloaded before exit, which the leak checker can
// neither name nor be told to ignore; this binary holds only such tests.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

using Brezzo::GameWindow;
using Brezzo::WindowInput;
using Platform::Key;
using Platform::Runtime;

namespace {
// Holds one runtime with a real window's input plugged into it. Where no window can be made, the
// set-up skips the test's body, but the tear-down still runs, with the input null.
class WindowInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        try {
            window = std::make_unique<GameWindow>("test", glm::ivec2(200, 300));
        } catch (const Brezzo::WindowUnavailable& error) {
            GTEST_SKIP() << "no off-screen window here: " << error.what();
        }
        // The runtime refers to this source from here on, so it has to be taken out again before
        // the source is destroyed.
        input = std::make_unique<WindowInput>(*window);
        runtime.AddInputSource(*input);
    }
    void TearDown() override {
        if (input) runtime.RemoveInputSource(*input);
    }

    // A fatal assertion needs a function that returns nothing, and it leaves only this function:
    // the test itself goes on after a failed push. SDL answers 1 for a queued event, 0 for a
    // filtered one and less for an error.
    static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

    // Members are destroyed in reverse order: the input goes before the window it reads from, and
    // the runtime goes last.
    Runtime runtime;
    std::unique_ptr<GameWindow> window;
    std::unique_ptr<WindowInput> input;
};
}  // namespace

TEST_F(WindowInputTest, EventsReachTheRuntimeAtTheNextInputPoll) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_SPACE;
    Push(key);
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.x = 10;
    press.button.y = 20;
    Push(press);
    // A step of no time still polls the input, so the events arrive without the game's clock
    // moving.
    runtime.Step(0.0f);
    const Platform::Input& state = runtime.GetInput();
    EXPECT_TRUE(state.GetKeyDown(Key::Space));
    EXPECT_TRUE(state.GetPointerDown());
    const glm::ivec2 drawable = window->DrawableSize();
    // SDL's y counts down from the top in window units, the pointer's up from the bottom in
    // drawable pixels. The half puts it in the middle of its pixel: with both heights at 300, a
    // press at 20 arrives at 300 - 20.5 = 279.5.
    EXPECT_FLOAT_EQ(state.PointerPosition().y, static_cast<float>(drawable.y) - 20.5f * drawable.y / window->Size().y);
    EXPECT_FALSE(input->CloseRequested());
}

TEST_F(WindowInputTest, AResizeIsTheNewScreenSizeAndClosingIsNoted) {
    // A size the window does not have, so that the checks below pass only if the event replaced
    // it.
    runtime.GetInput().SetScreenSize(1, 1);
    // The event's own width and height stay zero: the size expected below is the one the window
    // reports.
    SDL_Event resized{};
    resized.type = SDL_WINDOWEVENT;
    resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    Push(resized);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    runtime.Step(0.0f);
    EXPECT_EQ(runtime.GetInput().ScreenWidth(), window->DrawableSize().x);
    EXPECT_EQ(runtime.GetInput().ScreenHeight(), window->DrawableSize().y);
    EXPECT_TRUE(input->CloseRequested());
}

namespace {
// The zeroed event leaves its repeat count at 0, so it is a fresh press and not a held key
// repeating.
SDL_Event KeyDown(SDL_Scancode code) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = code;
    return key;
}

SDL_Event WindowEvent(SDL_WindowEventID id) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = static_cast<Uint8>(id);
    return event;
}
}  // namespace

TEST_F(WindowInputTest, TheWindowsOwnKeysAndFocusAreRequestsNotGameInput) {
    Push(KeyDown(SDL_SCANCODE_ESCAPE));
    Push(KeyDown(SDL_SCANCODE_F11));
    Push(KeyDown(SDL_SCANCODE_F3));
    Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    runtime.Step(0.0f);
    const Platform::Input& state = runtime.GetInput();
    for (Key key : {Key::Escape, Key::F11, Key::F3}) EXPECT_FALSE(state.GetKeyDown(key)) << static_cast<int>(key);
    // Taking the requests also clears them, as the second step below shows.
    const Brezzo::WindowRequests requests = input->TakeRequests();
    EXPECT_TRUE(requests.pause);
    EXPECT_TRUE(requests.fullScreen);
    EXPECT_TRUE(requests.frameMeter);
    EXPECT_TRUE(requests.focusLost);
    // Taken once: the next frame asks nothing.
    runtime.Step(0.0f);
    const Brezzo::WindowRequests none = input->TakeRequests();
    EXPECT_FALSE(none.pause || none.fullScreen || none.frameMeter || none.focusLost);
}

TEST_F(WindowInputTest, AHiddenOrMinimisedWindowAsksToPauseAsLosingTheFocusDoes) {
    // The shown event is the counter-example: it must not ask for a pause. Requests are taken on
    // each round, so none carries over into the next.
    for (const SDL_WindowEventID event : {SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_SHOWN}) {
        Push(WindowEvent(event));
        runtime.Step(0.0f);
        EXPECT_EQ(input->TakeRequests().focusLost, event != SDL_WINDOWEVENT_SHOWN) << static_cast<int>(event);
    }
}

TEST_F(WindowInputTest, WhilePausedPressesGoToTheMenuAndAResizeWaitsForTheGame) {
    runtime.GetInput().SetScreenSize(1, 1);
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.x = 10;
    press.button.y = 20;
    Push(press);
    SDL_Event release = press;
    release.type = SDL_MOUSEBUTTONUP;
    Push(release);
    Push(WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED));
    Push(KeyDown(SDL_SCANCODE_ESCAPE));
    // Empties the queue without a step of the runtime. Of the four events only the press comes
    // back as a point; the release adds none, and Escape becomes a request.
    const std::vector<glm::vec2> presses = input->PollPaused();
    ASSERT_EQ(presses.size(), 1u);
    const glm::ivec2 drawable = window->DrawableSize();
    EXPECT_FLOAT_EQ(presses[0].y, static_cast<float>(drawable.y) - 20.5f * drawable.y / window->Size().y);
    EXPECT_TRUE(input->TakeRequests().pause);
    // Back in the game: the press never reached it, the new size does.
    runtime.Step(0.0f);
    // Neither pressed in this frame nor held: had only the release been kept from the game, the
    // pointer would stay down.
    EXPECT_FALSE(runtime.GetInput().GetPointerDown());
    EXPECT_FALSE(runtime.GetInput().GetPointer());
    EXPECT_EQ(runtime.GetInput().ScreenWidth(), drawable.x);
}

TEST(PauseMenu, ButtonsAnswerTapsAtAnySizeOrAspect) {
    using Brezzo::PauseMenu;
    for (const glm::ivec2 viewport : {glm::ivec2(540, 960), glm::ivec2(1280, 720), glm::ivec2(2560, 1440)}) {
        SCOPED_TRACE(viewport.x);
        const PauseMenu::Layout layout = PauseMenu::LayOut(viewport);
        auto centre = [](const PauseMenu::Box& box) { return (box.min + box.max) * 0.5f; };
        EXPECT_EQ(PauseMenu::At(viewport, centre(layout.resume)), PauseMenu::Choice::Resume);
        EXPECT_EQ(PauseMenu::At(viewport, centre(layout.quit)), PauseMenu::Choice::Quit);
        EXPECT_EQ(PauseMenu::At(viewport, centre(layout.title)), PauseMenu::Choice::None);
        // A point in the screen's corner, outside the panel, chooses nothing either.
        EXPECT_EQ(PauseMenu::At(viewport, glm::vec2(2.0f)), PauseMenu::Choice::None);
        // The whole panel on screen, the buttons inside it, apart.
        EXPECT_GE(layout.panel.min.x, 0.0f);
        EXPECT_LE(layout.panel.max.x, static_cast<float>(viewport.x));
        for (const PauseMenu::Box* button : {&layout.resume, &layout.quit}) {
            EXPECT_TRUE(layout.panel.Contains(button->min));
            EXPECT_TRUE(layout.panel.Contains(button->max));
        }
        // With y growing upwards, this puts Quit below Resume with a gap between them, so no tap
        // can fall on both.
        EXPECT_LT(layout.quit.max.y, layout.resume.min.y);
        // Tall enough to hit with a thumb: a tenth of the shorter side.
        EXPECT_GE(layout.resume.max.y - layout.resume.min.y,
                  0.1f * static_cast<float>(std::min(viewport.x, viewport.y)));
    }
}

// The rate comes from the mean time, not from the mean of each frame's rate: (59 * 16 + 40) / 60 =
// 16.4 ms, and 1000 / 16.4 rounds to 61, where averaging the rates would give 62.
TEST(FrameMeter, ShowsTheMeanRateAndTheWorstFrame) {
    Brezzo::FrameMeter meter;
    EXPECT_EQ(meter.Text(), "");
    for (int i = 0; i < 59; ++i) meter.Add(0.016);
    meter.Add(0.040);
    // 59 frames of 16 ms and one of 40: a mean of 16.4 ms, 61 a second.
    EXPECT_EQ(meter.Text(), "61 fps  16.4 ms (worst 40.0 ms)");
    // Only the last 60 frames count.
    for (int i = 0; i < 60; ++i) meter.Add(0.010);
    // The 40 ms frame has left the last 60, so it no longer counts as the worst either.
    EXPECT_EQ(meter.Text(), "100 fps  10.0 ms (worst 10.0 ms)");
}

// Escape pressed in a running game: the next frames show the menu over the
// dimmed game, its buttons in their colours where a tap would hit them.
TEST_F(WindowInputTest, EscapeShowsThePauseMenuOverTheGame) {
    // SDL has one event queue for the whole process. Left in the runtime, this source could take
    // the Escape meant for the game. Once it is reset, the tear-down has nothing to remove.
    runtime.RemoveInputSource(*input);
    input.reset();
    const auto shot = std::filesystem::temp_directory_path() / ("brezzo-pause-" + std::to_string(getpid()) + ".png");
    Brezzo::WindowedOptions options;
    options.frames = 3;
    options.fixedFrameTime = 1.0f / 60.0f;
    options.screenshots = {{3, shot}};
    {
        Brezzo::WindowedGame game(runtime, *window, options);
        // Waits in the queue until the run begins, so the menu has the frames up to the third,
        // where the picture is taken, to appear.
        Push(KeyDown(SDL_SCANCODE_ESCAPE));
        game.Run();
    }
    int width = 0, height = 0, channels = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> pixels(stbi_load(shot.c_str(), &width, &height, &channels, 4),
                                                           stbi_image_free);
    std::filesystem::remove(shot);
    ASSERT_TRUE(pixels);
    const glm::ivec2 viewport(width, height);
    // Takes points with y upwards, as the layout does, while the picture's rows start at the top.
    // In a picture of 200 by 300 the point (50, 10) is in row 289, at byte (289 * 200 + 50) * 4 =
    // 231400.
    auto at = [&](glm::vec2 p) {
        const unsigned char* q =
            pixels.get() +
            (static_cast<std::size_t>(height - 1 - static_cast<int>(p.y)) * width + static_cast<int>(p.x)) * 4;
        return glm::ivec3(q[0], q[1], q[2]);
    };
    const Brezzo::PauseMenu::Layout layout = Brezzo::PauseMenu::LayOut(viewport);
    // Left of the label, on the button's face.
    const glm::vec2 resume(layout.resume.min.x + 12.0f, (layout.resume.min.y + layout.resume.max.y) * 0.5f);
    const glm::vec2 quit(layout.quit.min.x + 12.0f, (layout.quit.min.y + layout.quit.max.y) * 0.5f);
    const glm::ivec3 green = at(resume), orange = at(quit),
                     panel = at(glm::vec2(layout.panel.min.x + 30.0f, layout.title.min.y));
    // Compares channels with a margin instead of exact colours, so small differences in how a
    // driver draws do not matter.
    EXPECT_GT(green.g, green.r + 40) << green.r << " " << green.g << " " << green.b;
    EXPECT_GT(orange.r, orange.b + 80) << orange.r << " " << orange.g << " " << orange.b;
    // The panel is at least nearly white, above 200 a channel on average, so the dimming of the
    // game does not cover it.
    EXPECT_GT(panel.r + panel.g + panel.b, 600);
}

// A controller plugged in and out while the game runs, through SDL's own
// virtual controller: its stick steers, Start pauses, and when it goes
// nothing stays leaned or held.
TEST_F(WindowInputTest, AControllerPluggedInDuringPlaySteersPausesAndLetsGoWhenPulledOut) {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    // As many axes and buttons as SDL's controller has, so that its axis and button constants can
    // serve as indices below.
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "test pad";
    // The off-screen window never has the focus, without which SDL keeps a
    // controller's input from the game.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    const int device = SDL_JoystickAttachVirtualEx(&desc);
    if (device < 0) GTEST_SKIP() << "no virtual controller here: " << SDL_GetError();
    runtime.Step(0.0f);  // the device-added event opens it
    // SDL finds a joystick by its instance only while it is open, and the test never opens it: a
    // result here means that the input did.
    SDL_Joystick* pad = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
    ASSERT_NE(pad, nullptr) << "the game opened the controller as it came";

    // The far end of the axis, 32767, has to arrive as exactly 1. The value is seen only once SDL
    // updates its joysticks, hence the step after each change.
    ASSERT_EQ(SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 32767), 0) << SDL_GetError();
    runtime.Step(0.0f);
    EXPECT_EQ(runtime.GetInput().Stick(), glm::vec2(1.0f, 0.0f));

    ASSERT_EQ(SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_START, 1), 0);
    runtime.Step(0.0f);
    EXPECT_TRUE(input->TakeRequests().pause);
    ASSERT_EQ(SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_START, 0), 0);

    ASSERT_EQ(SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 1), 0);
    runtime.Step(0.0f);
    EXPECT_TRUE(runtime.GetInput().GetPointerDown()) << "the south button taps";

    // Pulled out with the stick still leaned and the south button still down: no event from the
    // test lets go of them, so the input has to.
    ASSERT_EQ(SDL_JoystickDetachVirtual(device), 0);
    runtime.Step(0.0f);
    runtime.Step(0.0f);
    EXPECT_EQ(runtime.GetInput().Stick(), glm::vec2(0.0f)) << "the stick of a controller that went is at rest";
    EXPECT_FALSE(runtime.GetInput().GetPointer()) << "its button no longer holds the pointer";
}

// A fast bot's frames: each frame shown steps the game several times, and
// the runtime's phases all run for each of them.
TEST_F(WindowInputTest, SeveralStepsAFrameStepTheGameThatOftenPerFrameShown) {
    int renders = 0;
    // Holds a reference to the local counter, so the system has to be removed before this test
    // returns.
    const std::uint64_t counter = runtime.AddSystem(Platform::FramePhase::Render, [&renders](float) { ++renders; });
    Brezzo::WindowedOptions options;
    options.frames = 3;
    options.fixedFrameTime = 1.0f / 60.0f;
    options.stepsPerFrame = 4;
    {
        Brezzo::WindowedGame game(runtime, *window, options);
        game.Run();
    }
    runtime.RemoveSystem(counter);
    // 3 frames shown with 4 steps each make 12, for the runtime's frame count as well as for its
    // render phase.
    EXPECT_EQ(runtime.GetTime().FrameCount(), 12);
    EXPECT_EQ(renders, 12);
    // Each step takes the whole fixed frame time: 12 / 60 = 0.2 s. Sharing one frame's time among
    // its four steps would give 0.05 s.
    EXPECT_NEAR(runtime.GetTime().TimeSinceStart(), 12.0 / 60.0, 1e-4);
}
