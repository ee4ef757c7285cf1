#include <cstdlib>
#include <memory>

#include <SDL.h>
#include <gtest/gtest.h>

#include "app/window/GameWindow.h"
#include "app/window/WindowInput.h"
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
class WindowInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        try {
            window = std::make_unique<GameWindow>("test", glm::ivec2(200, 300));
        } catch (const Brezzo::WindowUnavailable& error) {
            GTEST_SKIP() << "no off-screen window here: " << error.what();
        }
        input = std::make_unique<WindowInput>(*window);
        runtime.AddInputSource(*input);
    }
    void TearDown() override {
        if (input) runtime.RemoveInputSource(*input);
    }

    static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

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
    runtime.Step(0.0f);
    const Platform::Input& state = runtime.GetInput();
    EXPECT_TRUE(state.GetKeyDown(Key::Space));
    EXPECT_TRUE(state.GetPointerDown());
    const glm::ivec2 drawable = window->DrawableSize();
    EXPECT_FLOAT_EQ(state.PointerPosition().y, static_cast<float>(drawable.y) - 20.5f * drawable.y / window->Size().y);
    EXPECT_FALSE(input->CloseRequested());
}

TEST_F(WindowInputTest, AResizeIsTheNewScreenSizeAndClosingIsNoted) {
    runtime.GetInput().SetScreenSize(1, 1);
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
