// The game killed at random moments of the bot's play, again and again on
// one data folder, as a phone kills a game in the background: after every
// kill each save file reads back whole, and the next start clears what a
// kill left half-written.
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDirectory.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>

namespace {

TEST(GameKillStorm, AfterEveryKillDuringPlayEverySaveReadsBack) {
    const TestSupport::TempDirectory data("kill-storm");
    const std::filesystem::path saves = data.Path() / "Cref";
    std::mt19937 random(29);
    // Counted from when the save folder is there (the first start makes
    // it); the first kill waits for the first save as well, however slow a
    // busy machine or a sanitizer's build plays.
    std::uniform_int_distribution<int> delay(300, 2500);  // milliseconds
    for (int kill = 0; kill < 12; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        TestSupport::ProgramOptions options;
        const auto playing = std::chrono::milliseconds(delay(random));
        std::optional<std::chrono::steady_clock::time_point> started;
        options.signalWhen = [&] {
            if (!started && std::filesystem::exists(saves)) started = std::chrono::steady_clock::now();
            return started && std::chrono::steady_clock::now() - *started >= playing &&
                   std::filesystem::exists(saves / "playerMoneyCount.sav");
        };
        options.signal = SIGKILL;
        const TestSupport::ProgramResult game =
            TestSupport::RunProgram({BREZZO_EXECUTABLE, "--headless", "--autoplay", "--areas", "1000", "--seed",
                                     std::to_string(kill), "--data-dir", data.Path().string()},
                                    options);
        ASSERT_EQ(game.signal, SIGKILL) << "the game ended on its own: " << game.err;

        const TestSupport::ProgramResult list =
            TestSupport::RunProgram({BREZZO_SAVE_TOOL, "list", data.Path().string()});
        ASSERT_EQ(list.exitCode, 0) << list.err;
        if (!std::filesystem::exists(saves)) continue;
        for (const auto& entry : std::filesystem::directory_iterator(saves))
            ASSERT_EQ(entry.path().string().find(".unreadable"), std::string::npos) << entry.path();
    }
    // Whether the last kill caught a write half-way is chance: one it did
    // catch is left here for certain. The run is long enough to pass the
    // logo into the game, which clears such leftovers when it starts; five
    // frames ended on the logo and left them where they were.
    std::ofstream(saves / "playerMoneyCount.sav.tmp") << "half a stream";
    const TestSupport::ProgramResult next = TestSupport::RunProgram(
        {BREZZO_EXECUTABLE, "--headless", "--frames", "600", "--data-dir", data.Path().string()});
    EXPECT_EQ(next.exitCode, 0) << next.err;
    EXPECT_EQ(next.err.find("cannot be used"), std::string::npos) << next.err;
    for (const auto& entry : std::filesystem::directory_iterator(saves))
        EXPECT_EQ(entry.path().extension(), ".sav") << "left behind: " << entry.path();
}

}  // namespace
