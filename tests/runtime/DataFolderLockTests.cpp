// One writer per data folder: a second holder is refused and told who holds
// it, and a holder that dies, however it dies, frees the folder.
#include "platform/runtime/DataFolderLock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using Platform::DataFolderInUse;
using Platform::DataFolderLock;

// The folder name joins the process id and the running test's name, so test processes running side
// by side never compete for one lock.
class DataFolderLockTest : public testing::Test {
protected:
    DataFolderLockTest()
        : _folder(std::filesystem::path(testing::TempDir()) /
                  ("data_folder_lock_" + std::to_string(::getpid()) + "_" +
                   testing::UnitTest::GetInstance()->current_test_info()->name())) {
        // An earlier process may have had the same id and left files behind, which would change
        // what WasHeldBefore reports. Removing a path that does not exist is not an error.
        std::filesystem::remove_all(_folder);
        std::filesystem::create_directories(_folder);
    }
    // Runs after the test body has returned, so locks declared there have already been let go.
    ~DataFolderLockTest() override { std::filesystem::remove_all(_folder); }

    // The holder named when taking the lock fails; nothing when it succeeds.
    std::optional<pid_t> HolderSeen() const {
        // The lock returned by Take is a temporary that dies at the end of the statement, so a
        // successful probe leaves the folder free again.
        try {
            DataFolderLock::Take(_folder);
        } catch (const DataFolderInUse& inUse) {
            EXPECT_EQ(inUse.Folder(), _folder);
            // Zero stands for "refused, but no holder known", which keeps it apart from the empty
            // result that means the folder was free.
            return inUse.Holder().value_or(0);
        }
        return std::nullopt;
    }

    std::filesystem::path _folder;
};

TEST_F(DataFolderLockTest, ASecondHolderIsRefusedWithTheFolderAndTheHolder) {
    const DataFolderLock lock = DataFolderLock::Take(_folder);
    // Both attempts come from the process that already holds the lock, so refusal has to work
    // within one process too.
    EXPECT_FALSE(DataFolderLock::TryTake(_folder));
    EXPECT_EQ(HolderSeen(), ::getpid());
    try {
        DataFolderLock::Take(_folder);
    } catch (const DataFolderInUse& inUse) {
        EXPECT_EQ(std::string(inUse.what()),
                  "the data folder '" + _folder.string() + "' is in use by process " + std::to_string(::getpid()));
    }
}

TEST_F(DataFolderLockTest, AMovedLockStaysHeldAndALockLetGoFreesTheFolder) {
    {
        DataFolderLock first = DataFolderLock::Take(_folder);
        DataFolderLock moved = std::move(first);
        EXPECT_FALSE(DataFolderLock::TryTake(_folder)) << "moving a lock must not let it go";
    }
    // Both lock objects are gone here, the moved-from one last. An orderly release takes the
    // process file with it, and the next holder then sees no earlier one.
    EXPECT_FALSE(std::filesystem::exists(_folder / DataFolderLock::ProcessFileName));
    const std::optional<DataFolderLock> next = DataFolderLock::TryTake(_folder);
    ASSERT_TRUE(next);
    EXPECT_FALSE(next->WasHeldBefore());
}

// The next start after a kill finds the folder free, with no clean-up of its own.
TEST_F(DataFolderLockTest, AHolderKilledWithoutWarningNeverBlocksTheNext) {
    // The child reports through this pipe that it has the lock; without it the parent could probe
    // too early.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const DataFolderLock lock = DataFolderLock::Take(_folder);
        const char byte = 1;
        [[maybe_unused]] const ssize_t written = ::write(ready[1], &byte, 1);
        // The loop keeps the child in this branch, so the lock's destructor never runs and only
        // the kill can end the hold.
        for (;;) ::pause();
    }
    ::close(ready[1]);
    char byte = 0;
    // Blocks until the child's byte arrives. The parent has closed its own write end, so a child
    // that dies early gives a read of 0 instead of a hang.
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::close(ready[0]);
    EXPECT_EQ(HolderSeen(), child);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    // kill only sends the signal; the waitpid before this makes sure the child is really gone.
    const std::optional<DataFolderLock> next = DataFolderLock::TryTake(_folder);
    ASSERT_TRUE(next) << "the killed holder still blocks";
    EXPECT_TRUE(next->WasHeldBefore()) << "the kill is not told from an orderly end";
}

// A process file left by a dead holder, or planted, names no one and is not
// what decides.
TEST_F(DataFolderLockTest, AProcessFileAloneNeitherLocksNorNamesAHolder) {
    for (const char* planted : {"999999999\n", "not a number", ""}) {
        SCOPED_TRACE(planted);
        std::ofstream(_folder / DataFolderLock::ProcessFileName) << planted;
        std::optional<DataFolderLock> lock = DataFolderLock::TryTake(_folder);
        ASSERT_TRUE(lock);
        std::ifstream written(_folder / DataFolderLock::ProcessFileName);
        std::string text;
        // getline drops a line end, so the comparison holds with or without one after the id.
        std::getline(written, text);
        EXPECT_EQ(text, std::to_string(::getpid()));
    }
    const std::filesystem::path target = _folder / "elsewhere";
    std::ofstream(target) << "keep";
    // create_symlink fails if the name is taken. It is free because the last lock of the loop
    // removed its process file.
    std::filesystem::create_symlink(target, _folder / DataFolderLock::ProcessFileName);
    {
        const DataFolderLock lock = DataFolderLock::Take(_folder);
        std::ifstream kept(target);
        std::string text;
        std::getline(kept, text);
        EXPECT_EQ(text, "keep") << "the id was written through a link";
    }
}

TEST_F(DataFolderLockTest, AFolderThatIsNotThereIsNamed) {
    try {
        DataFolderLock::Take(_folder / "missing");
        FAIL() << "a missing folder was locked";
    } catch (const std::system_error& error) {
        // The error must carry the full path, not just the system's reason.
        EXPECT_NE(std::string(error.what()).find((_folder / "missing").string()), std::string::npos) << error.what();
    }
}

}  // namespace
