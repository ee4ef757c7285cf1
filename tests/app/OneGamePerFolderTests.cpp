// One game plays from a data folder at a time: a second game, or a tool
// that would write beside it, is refused and told which folder and which
// process; what only reads goes on.
#include "platform/runtime/DataFolderLock.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDirectory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

using testing::HasSubstr;

namespace {

// The test process itself takes the lock and the programs run as its children, so they meet a
// folder held by another process. The order matters: three runs while it is held, then the
// release, then two runs that must succeed.
TEST(OneGamePerFolder, WhileTheFolderIsHeldAGameAndAWritingToolAreRefusedAndAReaderIsNot) {
    const TestSupport::TempDirectory data("held-data");
    std::filesystem::create_directories(data.Path() / "Cref");
    const std::filesystem::path save = data.Path() / "Cref" / "playerMoneyCount.sav";
    // Kept in an optional so that the lock can be given up in the middle of the test.
    std::optional<Platform::DataFolderLock> held = Platform::DataFolderLock::Take(data.Path());
    // The holder is this test, so its own process id is the one a refusal must name.
    const std::string inUse =
        "the data folder '" + data.Path().string() + "' is in use by process " + std::to_string(::getpid());

    const TestSupport::ProgramResult game = TestSupport::RunProgram(
        {BREZZO_EXECUTABLE, "--headless", "--frames", "30", "--data-dir", data.Path().string()});
    // The game answers with 2, as for a wrong command line; the save tool below answers with 1.
    EXPECT_EQ(game.exitCode, 2) << game.err;
    EXPECT_THAT(game.err, HasSubstr(inUse));
    EXPECT_FALSE(std::filesystem::exists(data.Path() / "NolvoCore.dat")) << "the refused game touched the folder";

    const TestSupport::ProgramResult set =
        TestSupport::RunProgram({BREZZO_SAVE_TOOL, "set", save.string(), "CrefULONG", "playerMoneyCount", "5"});
    EXPECT_EQ(set.exitCode, 1) << set.err;
    EXPECT_THAT(set.err, HasSubstr(inUse));
    // The refusal must come before the write: an error after the file was made would still fail
    // here.
    EXPECT_FALSE(std::filesystem::exists(save));

    // Runs while the lock is still held, which is what shows that reading needs no lock.
    const TestSupport::ProgramResult list = TestSupport::RunProgram({BREZZO_SAVE_TOOL, "list", data.Path().string()});
    EXPECT_EQ(list.exitCode, 0) << list.err;

    // Gives the folder up. The same set command as before must now succeed, so the lock alone was
    // what stopped it.
    held.reset();
    const TestSupport::ProgramResult freed =
        TestSupport::RunProgram({BREZZO_SAVE_TOOL, "set", save.string(), "CrefULONG", "playerMoneyCount", "5"});
    EXPECT_EQ(freed.exitCode, 0) << freed.err;
    const TestSupport::ProgramResult next = TestSupport::RunProgram(
        {BREZZO_EXECUTABLE, "--headless", "--frames", "30", "--data-dir", data.Path().string()});
    EXPECT_EQ(next.exitCode, 0) << next.err;
    // Looked for only after the game has exited, since it is the ended run that must leave
    // nothing.
    EXPECT_FALSE(std::filesystem::exists(data.Path() / Platform::DataFolderLock::ProcessFileName))
        << "a game that ended leaves its process file behind";
}

}  // namespace
