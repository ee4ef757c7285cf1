// A save killed at any moment, many times over: the file always holds a
// whole record, old or new, and what a kill leaves behind is gone at the
// next start and never read as a save.
#include "tests/cref/CrefFixture.h"

#include "framework/cref/CrefBrain.h"
#include "framework/cref/CrefULONG.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

using namespace Nolvo::Cref;

namespace {

class CrefKillStorm : public CrefFixture {};

TEST_F(CrefKillStorm, EverySaveFileReadsBackOldOrNew) {
    std::filesystem::create_directories(_dataDirectory / "Cref");
    const std::filesystem::path save = SaveFile("money");
    std::mt19937 random(19);
    std::uniform_int_distribution<int> delay(0, 3000);  // microseconds
    std::uint64_t lastSeen = 0;
    int killedMidWrite = 0;
    constexpr int kills = 200;
    for (int kill = 0; kill < kills; ++kill) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Counts on from what the last child managed, as a restarted
            // game does.
            CrefULONG money;
            money.Id = "money";
            money.LoadValue();
            for (std::uint64_t value = money.Value() + 1;; ++value) {
                money.SetValue(value);
                money.SaveValue();
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended on its own";

        std::error_code error;
        if (std::filesystem::exists(save.string() + ".tmp", error)) ++killedMidWrite;
        if (!std::filesystem::exists(save, error)) {
            ASSERT_EQ(lastSeen, 0u) << "a save that existed is gone";
            continue;
        }
        // What the next start reads: a whole record, never older than the
        // one seen before.
        CrefULONG loaded;
        loaded.Id = "money";
        loaded.LoadValue();
        ASSERT_TRUE(_log.warnings.empty()) << "kill " << kill << ": " << _log.warnings.front();
        ASSERT_GE(loaded.Value(), lastSeen) << "kill " << kill;
        lastSeen = loaded.Value();
        // The next start clears what the kill left.
        CrefBrain brain;
        brain.Init();
        for (const auto& entry : std::filesystem::directory_iterator(_dataDirectory / "Cref"))
            ASSERT_EQ(entry.path(), save) << "left behind: " << entry.path();
    }
    EXPECT_GT(lastSeen, 0u);
    // Not a requirement, only a sign the storm hit where it matters.
    RecordProperty("killedMidWrite", killedMidWrite);
}

}  // namespace
