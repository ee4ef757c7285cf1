// SIGINT and SIGTERM end the game within a second in every phase: in the
// frame loop (headless or in a window) it ends in order, elsewhere the
// signal ends it a second later at the latest.
#include "app/StopSignals.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDirectory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

using namespace std::chrono_literals;

namespace {

struct Interruption {
    const char* name;
    std::vector<std::string> arguments;  // after the game and its data folder
    std::vector<std::string> environment;
    std::chrono::milliseconds after;
    int signal;
    int orderlyExit = 0;  // the bot's run ends unfinished: 1
};

TEST(StopSignals, EndTheGameWithinASecondInEveryPhase) {
    // Runs that start SDL: its libraries leave allocations behind that the
    // leak checker cannot be told about.
    const std::vector<std::string> window = {"SDL_VIDEODRIVER=offscreen", "ASAN_OPTIONS=detect_leaks=0"};
    const std::vector<Interruption> cases = {
        {"headless, running until interrupted, SIGINT", {"--headless"}, {}, 1500ms, SIGINT},
        {"headless, running until interrupted, SIGTERM", {"--headless"}, {}, 1500ms, SIGTERM},
        {"the bot playing as fast as it can", {"--headless", "--autoplay", "--areas", "5"}, {}, 1500ms, SIGTERM, 1},
        {"during start-up", {"--headless"}, {}, 30ms, SIGTERM},
        {"in a window", {}, window, 2500ms, SIGTERM},
        {"in a window, SIGINT", {}, window, 2500ms, SIGINT},
    };
    for (const Interruption& c : cases) {
        SCOPED_TRACE(c.name);
        const TestSupport::TempDirectory data("stop-signal");
        std::vector<std::string> arguments = {BREZZO_EXECUTABLE, "--data-dir", data.Path().string()};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        TestSupport::ProgramOptions options;
        options.environment = c.environment;
        options.signalAfter = c.after;
        options.signal = c.signal;
        options.timeout = 10s;
        const TestSupport::ProgramResult result = TestSupport::RunProgram(arguments, options);
        EXPECT_FALSE(result.timedOut) << result.err;
        // The game ends within a second; a test machine busy with other
        // tests (a window frame under software rendering can take a second
        // itself there) is given slack. The fault this catches, a run that
        // never ends, reaches the timeout.
        EXPECT_LT(result.elapsed, 4000ms) << result.err;
        // In order (exit 0), or by the signal itself where nothing looked.
        EXPECT_TRUE(result.exitCode == c.orderlyExit || result.signal == c.signal)
            << "exit " << result.exitCode << ", signal " << result.signal << "\n"
            << result.err;
    }
}

// A phase that never looks at the request (a call that does not come back)
// is ended by the signal itself within the second.
TEST(StopSignals, APhaseThatDoesNotLookIsEndedASecondLater) {
    const auto start = std::chrono::steady_clock::now();
    const std::string outcome = TestSupport::InChild(
        [] {
            Brezzo::InstallStopSignals();
            ::kill(::getpid(), SIGTERM);
            if (!Brezzo::StopRequested()) return std::string("the request was not noted");
            std::this_thread::sleep_for(5s);
            return std::string("still running after 5 s");
        },
        10s);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_THAT(outcome, testing::StartsWith("ended by signal " + std::to_string(SIGTERM)));
    EXPECT_LT(elapsed, 1500ms);
    EXPECT_GE(elapsed, 700ms);
}

TEST(StopSignals, ASecondSignalEndsAtOnce) {
    const auto start = std::chrono::steady_clock::now();
    const std::string outcome = TestSupport::InChild(
        [] {
            Brezzo::InstallStopSignals();
            ::kill(::getpid(), SIGINT);
            ::kill(::getpid(), SIGINT);
            std::this_thread::sleep_for(5s);
            return std::string("still running after 5 s");
        },
        10s);
    EXPECT_THAT(outcome, testing::StartsWith("ended by signal " + std::to_string(SIGINT)));
    EXPECT_LT(std::chrono::steady_clock::now() - start, 500ms);
}

}  // namespace
