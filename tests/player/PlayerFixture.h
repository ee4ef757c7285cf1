#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "framework/cref/CrefINT.h"
#include "framework/cref/CrefULONG.h"
#include "platform/runtime/Runtime.h"
#include "tests/support/GameHarness.h"
#include "tests/support/TempDirectory.h"
#include "tests/support/Variables.h"

namespace PlayerTests {

using TestSupport::TempDirectory;
using TestSupport::Variable;

// A runtime on a save folder of its own with a 1000 x 2000 screen, stepped
// one physics step (0.02 s) per frame: a bare one for objects a test builds
// by hand, or the game's run on the harness for what the level data builds.
class RuntimeTest : public ::testing::Test {
protected:
    static constexpr float frameTime = 0.02f;

    RuntimeTest();
    explicit RuntimeTest(const std::filesystem::path& content);

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) runtime.Step(frameTime);
    }
    // Frames for `seconds` of frame time (rounded to whole frames).
    void StepSeconds(double seconds) { Step(static_cast<int>(seconds / frameTime + 0.5)); }
    void SetKey(Platform::Key key, bool down) {
        runtime.GetInput().Queue({down ? Platform::InputEvent::Kind::KeyDown : Platform::InputEvent::Kind::KeyUp, key});
    }
    void Pointer(Platform::InputEvent::Kind kind, glm::vec2 position) {
        runtime.GetInput().Queue({kind, Platform::Key::None, position});
    }

    // The game's run, when the test is one.
    TestSupport::GameHarness& Game() { return *_game; }

    TempDirectory saves;

private:
    // One of the two, made before `runtime` refers to it.
    std::optional<Platform::Runtime> _bare;
    std::optional<TestSupport::GameHarness> _game;

protected:
    Platform::Runtime& runtime;
};

}  // namespace PlayerTests
