#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/content/ContentLibrary.h"
#include "platform/runtime/Runtime.h"
#include "tests/support/TempDirectory.h"

namespace LevelTests {

using TestSupport::TempDirectory;

std::filesystem::path Fixture(std::string_view name);
std::filesystem::path GameContent();

// Registers every kind of the game and the kinds only tests place.
void RegisterTestTypes();

// One run of the game, as one process would have it: a content library read
// afresh (so shared variables start unloaded) and a runtime on a data folder.
// The library is the built-in resources too (the interface's texts come
// from them) unless the test mounted some of its own first.
class GameRun {
public:
    GameRun(const std::filesystem::path& content, const std::filesystem::path& dataDirectory);
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;
    ~GameRun();

    Platform::ContentLibrary& Library() { return *_library; }
    Platform::Runtime& Runtime() { return *_runtime; }

    template <class T>
    T& Asset(std::string_view path) {
        T* found = _library->Load<T>(path);
        if (!found) throw std::invalid_argument("no asset " + std::string(path) + " of the asked kind");
        return *found;
    }
    void LoadScene(std::string_view name);
    void Step(int frames = 1, float frameTime = 1.0f / 60.0f);

private:
    std::shared_ptr<Platform::ContentLibrary> _library;
    bool _mounted = false;
    std::unique_ptr<Platform::Runtime> _runtime;
};

// What the save file of the integer variable `id` holds in the running
// runtime's data folder; none without a file.
std::optional<int> SavedInt(const std::string& id);
std::optional<bool> SavedBool(const std::string& id);

}  // namespace LevelTests
