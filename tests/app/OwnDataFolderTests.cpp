#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "app/OwnDataFolder.h"
#include "platform/runtime/DataFolderLock.h"
#include "tests/support/TempDirectory.h"

using Brezzo::OwnDataFolder;
using Platform::DataFolderLock;
namespace fs = std::filesystem;

namespace {

// The system's temporary folder is one of the test's own while it runs.
class OwnDataFolders : public testing::Test {
protected:
    OwnDataFolders() {
        if (const char* before = std::getenv("TMPDIR")) _before = before;
        setenv("TMPDIR", _temporary.Path().c_str(), 1);
    }
    ~OwnDataFolders() override {
        if (_before)
            setenv("TMPDIR", _before->c_str(), 1);
        else
            unsetenv("TMPDIR");
    }

    TestSupport::TempDirectory _temporary{"own-folders"};
    std::optional<std::string> _before;
};

}  // namespace

TEST_F(OwnDataFolders, AreNamedForTheirRunHeldWhileItLastsAndGoWithIt) {
    const struct {
        OwnDataFolder::Purpose purpose;
        const char* prefix;
    } cases[] = {{OwnDataFolder::Purpose::Replay, "brezzo-replay-"},
                 {OwnDataFolder::Purpose::Pictures, "brezzo-pictures-"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prefix);
        fs::path made;
        {
            OwnDataFolder folder(c.purpose);
            made = folder.Path();
            EXPECT_EQ(made.parent_path(), _temporary.Path());
            EXPECT_TRUE(made.filename().string().starts_with(c.prefix)) << made;
            // Held from the start, and still once the game holds the lock.
            EXPECT_FALSE(DataFolderLock::TryTake(made));
            const std::optional<DataFolderLock> lock = folder.TakeLock();
            ASSERT_TRUE(lock);
            EXPECT_FALSE(DataFolderLock::TryTake(made));
            std::ofstream(made / "NolvoCore.dat") << "saved";
        }
        EXPECT_FALSE(fs::exists(made));
    }
}

// What a killed run left (its process file there, its lock gone) is removed
// by the next start; a folder a live run holds, one made a moment ago and
// not yet locked, and anyone else's stay.
TEST_F(OwnDataFolders, TheNextStartRemovesOnlyWhatAKilledRunLeft) {
    const struct {
        const char* name;
        bool killed;
        bool held;
        bool removed;
    } cases[] = {
        {"brezzo-replay-killed", true, false, true},  {"brezzo-pictures-killed", true, false, true},
        {"brezzo-pictures-live", false, true, false}, {"brezzo-pictures-new", false, false, false},
        {"someone-elses-killed", true, false, false},
    };
    std::optional<DataFolderLock> live;
    for (const auto& c : cases) {
        const fs::path folder = _temporary.Path() / c.name;
        fs::create_directories(folder);
        std::ofstream(folder / "NolvoCore.dat") << "saved";
        if (c.killed) std::ofstream(folder / DataFolderLock::ProcessFileName) << "12345\n";
        if (c.held) live = DataFolderLock::Take(folder);
    }
    OwnDataFolder::RemoveLeftovers();
    for (const auto& c : cases) EXPECT_EQ(fs::exists(_temporary.Path() / c.name), !c.removed) << c.name;
}
