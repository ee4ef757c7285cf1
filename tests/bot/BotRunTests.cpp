#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/support/TempDirectory.h"

using TestSupport::ProgramResult;
using TestSupport::TempDirectory;

namespace {

ProgramResult Play(const TempDirectory& data, std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), {BREZZO_GAME, "--headless", "--autoplay", "--data-dir", data.Path().string()});
    TestSupport::ProgramOptions options;
    options.timeout = std::chrono::minutes(5);
    return TestSupport::RunProgram(arguments, options);
}

// What the bot printed, line by line.
std::vector<std::string> BotLines(const ProgramResult& run) {
    std::vector<std::string> lines;
    std::istringstream out(run.out);
    for (std::string line; std::getline(out, line);)
        if (line.rfind("[bot", 0) == 0) lines.push_back(line);
    return lines;
}

}  // namespace

TEST(BotRun, TheSameSeedPlaysTheSameGame) {
    const TempDirectory first, second;
    const ProgramResult a = Play(first, {"--seed", "7"});
    const ProgramResult b = Play(second, {"--seed", "7"});
    ASSERT_FALSE(BotLines(a).empty()) << a.err;
    EXPECT_EQ(BotLines(a), BotLines(b));
    EXPECT_EQ(a.exitCode, b.exitCode);
}
