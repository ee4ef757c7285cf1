#include "tests/player/PlayerFixture.h"

namespace PlayerTests {

RuntimeTest::RuntimeTest() : runtime(saves.Path()) {
    runtime.GetInput().Queue({Platform::InputEvent::Kind::ScreenSize, Platform::Key::None, {1000.0f, 2000.0f}});
    runtime.Step(frameTime);
}

}  // namespace PlayerTests
