/*
 * Tests how DataDirectory::Resolve picks its folder and what it reports when that folder cannot be
 * made. The choice depends on environment variables, which the whole process shares, so a scoped
 * helper puts them back after the test. Folders are created under a scratch path that each test
 * removes at its end.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "platform/runtime/DataDirectory.h"

using Platform::DataDirectory;
namespace fs = std::filesystem;

namespace {
// Sets or clears environment variables for one test and restores them.
class ScopedEnvironment {
public:
    void Set(const char* name, const char* value) {
        const char* old = std::getenv(name);
        // Copies the old value, since the pointer from getenv may not survive the setenv below. An
        // empty optional means the variable was unset, which differs from an empty string.
        _saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnvironment() {
        // Undoes the changes newest first. XDG_DATA_HOME is set twice below, and restoring in
        // forward order would leave it at the first test value.
        for (auto it = _saved.rbegin(); it != _saved.rend(); ++it) {
            if (it->second)
                setenv(it->first.c_str(), it->second->c_str(), 1);
            else
                unsetenv(it->first.c_str());
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> _saved;
};

fs::path Scratch(const std::string& name) {
    // The process id keeps test runs going on at the same time apart. The path is cleared but not
    // created.
    const fs::path path = fs::temp_directory_path() / ("brezzo-datadir-" + name + "-" + std::to_string(getpid()));
    fs::remove_all(path);
    return path;
}
}  // namespace

TEST(DataDirectory, ChoosesInOrderAndCreatesTheFolder) {
    const fs::path root = Scratch("order");
    ScopedEnvironment env;
    // Cleared first, because a value from the caller's environment would win over the two
    // variables set next.
    env.Set("BREZZO_DATA_DIR", nullptr);
    env.Set("XDG_DATA_HOME", (root / "xdg").c_str());
    env.Set("HOME", (root / "home").c_str());
    EXPECT_EQ(DataDirectory::Resolve(std::nullopt), root / "xdg" / "brezzo");
    env.Set("XDG_DATA_HOME", "relative/is/ignored");
    EXPECT_EQ(DataDirectory::Resolve(std::nullopt), root / "home" / ".local" / "share" / "brezzo");
    env.Set("BREZZO_DATA_DIR", (root / "env").c_str());
    EXPECT_EQ(DataDirectory::Resolve(std::nullopt), root / "env");
    // The explicit path wins although all three variables are set. Its parent folder does not
    // exist either, so every missing level must be created.
    EXPECT_EQ(DataDirectory::Resolve(root / "explicit" / "deep"), root / "explicit" / "deep");
    EXPECT_TRUE(fs::is_directory(root / "explicit" / "deep"));
    fs::remove_all(root);
}

TEST(DataDirectory, AFolderThatCannotBeCreatedIsAClearError) {
    const fs::path root = Scratch("blocked");
    fs::create_directories(root);
    // The temporary stream closes at the end of this statement, so a regular file occupies the
    // path before Resolve is called.
    std::ofstream(root / "file") << "in the way";
    try {
        DataDirectory::Resolve(root / "file");
        FAIL();
    } catch (const std::runtime_error& error) {
        // The message must contain the path, so that the user can tell which folder failed.
        EXPECT_NE(std::string(error.what()).find((root / "file").string()), std::string::npos) << error.what();
    }
    fs::remove_all(root);
}
