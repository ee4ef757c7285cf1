#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "framework/cref/CrefINT.h"
#include "framework/cref/CrefULONG.h"
#include "platform/runtime/Runtime.h"

namespace PlayerTests {

// A fresh folder for save files, removed afterwards.
class TempDirectory {
public:
    TempDirectory();
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;
    ~TempDirectory();
    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

// Shared variables as the level data would hold them: assets that outlive
// the scenes.
template <class T>
std::unique_ptr<T> Variable(std::string id, typename T::ValueType value = {}) {
    auto variable = std::make_unique<T>();
    variable->Id = std::move(id);
    variable->SetDefaultValue(value);
    variable->SetValue(value);
    return variable;
}

// A runtime on a save folder of its own with a 1000 x 2000 screen, stepped
// one physics step (0.02 s) per frame.
class RuntimeTest : public ::testing::Test {
protected:
    static constexpr float frameTime = 0.02f;

    RuntimeTest();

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

    TempDirectory saves;
    Platform::Runtime runtime;
};

}  // namespace PlayerTests
