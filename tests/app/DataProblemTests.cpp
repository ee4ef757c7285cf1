// Player data the game cannot keep or read reaches the person on standard
// error, even though the publisher SDK's logger filters the log, and a run
// that lost data does not end with success.
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDirectory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

using testing::HasSubstr;

namespace {

// Permissions bind root only as another user: through setpriv, as nobody.
std::vector<std::string> AsUserWithoutRoot() {
    // An empty prefix means the program can run directly, since permissions already bind this
    // user.
    if (::geteuid() != 0) return {};
    // The marker is not a command to run. The caller has to test for it before using the result as
    // a prefix.
    if (std::system("command -v setpriv >/dev/null 2>&1") != 0) return {"setpriv-missing"};
    // The closing "--" ends setpriv's own options, so the game's "--headless" and the rest are not
    // taken for them.
    return {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "--"};
}

TEST(DataProblems, AReadOnlyDataFolderIsSaidAndTheRunFails) {
    const std::vector<std::string> prefix = AsUserWithoutRoot();
    if (!prefix.empty() && prefix[0] == "setpriv-missing") GTEST_SKIP() << "running as root without setpriv";
    const TestSupport::TempDirectory folder("read-only-data");
    const std::filesystem::path data = folder.Path() / "data";
    std::filesystem::create_directories(data);
    ASSERT_EQ(::chmod(folder.Path().c_str(), 0755), 0);
    ASSERT_EQ(::chmod(data.c_str(), 0555), 0);
    TestSupport::ProgramOptions options;
    options.prefix = prefix;
    const TestSupport::ProgramResult result = TestSupport::RunProgram(
        {BREZZO_EXECUTABLE, "--headless", "--frames", "600", "--data-dir", data.string()}, options);
    ::chmod(data.c_str(), 0755);
    // The ad records of the run are lost; the legacy store holds no
    // progress, so it is only named.
    EXPECT_EQ(result.exitCode, 1) << result.err;
    const std::string store = (data / "NolvoCore.dat").string(), outbox = (data / "AttributionOutbox.jsonl").string();
    EXPECT_THAT(result.err, HasSubstr("the save file '" + store + "' cannot be written"));
    EXPECT_THAT(result.err, HasSubstr("the attribution outbox '" + outbox + "' cannot be written (Permission denied)"));
    EXPECT_THAT(result.err,
                HasSubstr("save files had problems this run:\n  " + store + " (not written; it holds no progress)\n  " +
                          outbox + " (not written; its records of this run are lost)"));
}

TEST(DataProblems, AFifoInPlaceOfASaveIsSetAsideWithoutWaiting) {
    const TestSupport::TempDirectory folder("fifo-save");
    std::filesystem::create_directories(folder.Path() / "Cref");
    const std::filesystem::path save = folder.Path() / "Cref" / "currentLevelIndex.sav";
    ASSERT_EQ(::mkfifo(save.c_str(), 0644), 0);
    TestSupport::ProgramOptions options;
    options.timeout = std::chrono::seconds(30);
    const TestSupport::ProgramResult result = TestSupport::RunProgram(
        {BREZZO_EXECUTABLE, "--headless", "--frames", "600", "--data-dir", folder.Path().string()}, options);
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_THAT(
        result.err,
        HasSubstr(
            std::string("'").append(save.string()).append("' cannot be used: it is not a regular file (a FIFO)")));
    EXPECT_THAT(result.err, HasSubstr(save.string() + " (unreadable, set aside)"));
    EXPECT_TRUE(std::filesystem::exists(save.string() + ".unreadable"));
}

}  // namespace
