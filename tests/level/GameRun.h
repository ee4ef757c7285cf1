#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "tests/support/GameHarness.h"
#include "tests/support/TempDirectory.h"

namespace LevelTests {

using TestSupport::TempDirectory;

std::filesystem::path Fixture(std::string_view name);
std::filesystem::path GameContent();

// Registers every kind of the game and the kinds only tests place.
void RegisterTestTypes();

namespace detail {
// Registers the test kinds before the harness reads the content.
struct TestTypesRegistered {
    TestTypesRegistered() { RegisterTestTypes(); }
};
}  // namespace detail

// The game harness, with the kinds only tests place registered too.
class GameRun : private detail::TestTypesRegistered, public TestSupport::GameHarness {
public:
    GameRun(const std::filesystem::path& content, const std::filesystem::path& dataDirectory)
        : GameHarness(content, dataDirectory) {}
};

// What the save file of the integer variable `id` holds in the running
// runtime's data folder; none without a file.
std::optional<int> SavedInt(const std::string& id);
std::optional<bool> SavedBool(const std::string& id);

}  // namespace LevelTests
