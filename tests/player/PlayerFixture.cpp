#include "tests/player/PlayerFixture.h"

#include <atomic>
#include <chrono>

namespace PlayerTests {

TempDirectory::TempDirectory() {
    static std::atomic<int> counter{0};
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    _path = std::filesystem::temp_directory_path() /
            ("brezzo-player-" + std::to_string(stamp) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(_path);
}

TempDirectory::~TempDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

RuntimeTest::RuntimeTest() : runtime(saves.Path()) {
    runtime.GetInput().Queue({Platform::InputEvent::Kind::ScreenSize, Platform::Key::None, {1000.0f, 2000.0f}});
    runtime.Step(frameTime);
}

}  // namespace PlayerTests
