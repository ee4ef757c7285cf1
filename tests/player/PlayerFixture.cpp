/*
 * Both constructors create their runtime first, bind the shared reference to it and step one
 * frame, so that the queued screen size has been handed over before a test begins.
 */
#include "tests/player/PlayerFixture.h"

namespace PlayerTests {

namespace {
void ShowScreen(Platform::Runtime& runtime, float frameTime) {
    runtime.GetInput().Queue({Platform::InputEvent::Kind::ScreenSize, Platform::Key::None, {1000.0f, 2000.0f}});
    runtime.Step(frameTime);
}
}  // namespace

RuntimeTest::RuntimeTest() : _bare(std::in_place, saves.Path()), runtime(*_bare) { ShowScreen(runtime, frameTime); }

RuntimeTest::RuntimeTest(const std::filesystem::path& content)
    : _game(std::in_place, content, saves.Path()), runtime(_game->Runtime()) {
    ShowScreen(runtime, frameTime);
}

}  // namespace PlayerTests
