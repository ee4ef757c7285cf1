#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/content/ContentLibrary.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Runtime.h"
#include "tests/support/TempDirectory.h"

namespace TestSupport {

// The game's own level data, as it ships.
std::filesystem::path GameContent();

// One run of the game, as one process would have it: the game's kinds
// registered, a content library read afresh (so shared variables start
// unloaded) and a fresh runtime, with fresh services and the game's physics
// settings, on a data folder. The
// library is the built-in resources too (the publisher SDK's settings and
// the interface's texts come from them) unless the test mounted some of its
// own first; it is unmounted again with the run.
//
// The data folder is the one given, which outlives the run so that a later
// run reads what this one saved, or else a temporary one of the run's own,
// removed after the runtime that writes into it.
class GameHarness {
public:
    static constexpr float defaultFrameTime = 1.0f / 60.0f;

    explicit GameHarness(const std::filesystem::path& content = GameContent(),
                         std::optional<std::filesystem::path> dataDirectory = std::nullopt);
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;
    ~GameHarness();

    Platform::ContentLibrary& Library() { return *_library; }
    Platform::Runtime& Runtime() { return *_runtime; }
    const Platform::Runtime& Runtime() const { return *_runtime; }
    const std::filesystem::path& DataDirectory() const { return _runtime->DataDirectory(); }

    template <class T>
    T& Asset(std::string_view path) {
        T* found = _library->Load<T>(path);
        if (!found) throw std::invalid_argument("no asset " + std::string(path) + " of the asked kind");
        return *found;
    }
    Platform::Template& Template(std::string_view path) const;

    // The position of a scene in the build order; an error names a scene
    // that is not there.
    int BuildIndex(std::string_view scene) const;
    void LoadScene(std::string_view scene);
    // Loads the scene as the application starts: between the start-up
    // hooks of before and after the first scene load. `beforeLoad` runs
    // once the early hooks have (the publisher SDK has its settings).
    void Boot(std::string_view scene, const std::function<void()>& beforeLoad = {});

    // From now on the real-time clock moves only with the frames stepped
    // here, by their frame time.
    void UseSteppedRealTime();
    Platform::ManualRealTimeClock& RealTime() { return _realTime; }

    void Step(int frames = 1, float frameTime = defaultFrameTime);
    // Frames of `frameTime` until `seconds` of frame time have passed.
    void Seconds(double seconds, float frameTime = defaultFrameTime);
    double Now() const { return _runtime->GetTime().TimeSinceStart(); }

private:
    std::optional<TempDirectory> _ownData;
    std::shared_ptr<Platform::ContentLibrary> _library;
    bool _mounted = false;
    Platform::ManualRealTimeClock _realTime;
    bool _steppedRealTime = false;
    std::unique_ptr<Platform::Runtime> _runtime;
};

}  // namespace TestSupport
