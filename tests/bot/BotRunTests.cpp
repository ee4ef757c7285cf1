#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/support/TempDirectory.h"

using TestSupport::ProgramResult;
using TestSupport::TempDirectory;

namespace {

// The arguments are taken by value because the common ones are put in front of them; a test passes
// only what is special to its run.
ProgramResult Play(const TempDirectory& data, std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), {BREZZO_GAME, "--headless", "--autoplay", "--data-dir", data.Path().string()});
    TestSupport::ProgramOptions options;
    options.timeout = std::chrono::minutes(5);
    return TestSupport::RunProgram(arguments, options);
}

// What the bot printed, line by line.
std::vector<std::string> BotLines(const ProgramResult& run) {
    // Keeping just these lines lets two runs be compared even if the rest of their output differs.
    std::vector<std::string> lines;
    std::istringstream out(run.out);
    for (std::string line; std::getline(out, line);)
        if (line.rfind("[bot", 0) == 0) lines.push_back(line);
    return lines;
}

}  // namespace

TEST(BotRun, TheSameSeedPlaysTheSameGame) {
    // Two folders, because a second run on the first one's saves would go on from there instead of
    // starting anew.
    const TempDirectory first, second;
    const ProgramResult a = Play(first, {"--seed", "7"});
    const ProgramResult b = Play(second, {"--seed", "7"});
    // Two runs that printed nothing would compare equal, so an empty result has to fail first.
    ASSERT_FALSE(BotLines(a).empty()) << a.err;
    EXPECT_EQ(BotLines(a), BotLines(b));
    EXPECT_EQ(a.exitCode, b.exitCode);
}

namespace {

// The game seconds of the line that says area `n` was won, if there is one.
std::optional<double> WonIn(const std::vector<std::string>& lines, int n) {
    // The space and quote after the number keep area 1 from matching area 10. The name may hold
    // only letters and digits, as in "City1".
    const std::regex won("area " + std::to_string(n) + " \"[A-Za-z0-9]+\" won in ([0-9.]+) s");
    for (const std::string& line : lines)
        if (std::smatch match; std::regex_search(line, match, won)) return std::stod(match[1]);
    return std::nullopt;
}

std::string Balance(const std::vector<std::string>& lines) {
    // Takes the amount as printed, with its K if it has one, because the restart test compares it
    // as text and not as a number.
    const std::regex balance("won in .*, balance ([0-9.]+ ?K?)$");
    for (const std::string& line : lines)
        if (std::smatch match; std::regex_search(line, match, balance)) return match[1];
    return "";
}

}  // namespace

// A new player's first area takes a few minutes of play, whatever the frame
// rate: the physics runs its own fixed step under any frame time.
TEST(BotRun, WinsTheFirstAreaInAFewMinutesAtAnyFrameRate) {
    // About 60 and 144 frames per second.
    for (const char* frameTime : {"0.0166667", "0.0069444"}) {
        SCOPED_TRACE(frameTime);
        const TempDirectory data;
        const ProgramResult run = Play(data, {"--seed", "3", "--frame-time", frameTime});
        EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
        const std::optional<double> seconds = WonIn(BotLines(run), 1);
        // Stops here if no win was printed, since the lines below read the value.
        ASSERT_TRUE(seconds) << run.out;
        EXPECT_GE(*seconds, 60.0) << "too easy to be a game";
        EXPECT_LE(*seconds, 300.0);
    }
}

TEST(BotRun, ARestartPlaysTheNextAreaWithTheMoneyKept) {
    const TempDirectory data;
    const ProgramResult first = Play(data, {"--seed", "4"});
    // The rest of the test needs a won area and its saved balance, so a failed first run ends it
    // here.
    ASSERT_EQ(first.exitCode, 0) << first.out << first.err;
    const std::string balance = Balance(BotLines(first));
    ASSERT_FALSE(balance.empty()) << first.out;
    // The win moved the player up the board.
    const std::regex board("leaderboard: from place ([0-9]+) to place ([0-9]+)");
    std::smatch places;
    ASSERT_TRUE(std::regex_search(first.out, places, board)) << first.out;
    // A smaller number is a better place.
    EXPECT_LT(std::stoi(places[2]), std::stoi(places[1]));

    const ProgramResult second = Play(data, {"--seed", "4"});
    const std::vector<std::string> lines = BotLines(second);
    ASSERT_FALSE(lines.empty()) << second.err;
    // The number starts again at 1 with each run, while the name shows the progress that was kept.
    EXPECT_NE(lines.front().find("area 1 \"City2\" started"), std::string::npos) << lines.front();
    EXPECT_NE(lines.front().find("money " + balance), std::string::npos) << lines.front();
    EXPECT_EQ(second.exitCode, 0) << second.out << second.err;
}

// A player with diamonds to spare buys the second theme from the shop and
// plays its first area.
TEST(BotRun, BuysTheDesertWithDiamondsAndWinsItsFirstArea) {
    const TempDirectory data;
    const ProgramResult saved =
        TestSupport::RunProgram({BREZZO_SAVE_TOOL, "set", (data.Path() / "Cref/playerDiamondCount.sav").string(),
                                 "CrefULONG", "playerDiamondCount", "200"});
    ASSERT_EQ(saved.exitCode, 0) << saved.err;
    const ProgramResult run = Play(data, {"--seed", "6"});
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("theme 2 bought for 150 diamonds"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\"Desert1\" won in"), std::string::npos) << run.out;
}

// A total above every generated player's keeps the top place, and the bot
// still says the board it was shown after the win.
TEST(BotRun, SaysTheBoardAfterAWinAtTheTopPlaceToo) {
    const TempDirectory data;
    const ProgramResult saved =
        TestSupport::RunProgram({BREZZO_SAVE_TOOL, "set", (data.Path() / "Cref/playerTotalScore.sav").string(),
                                 "CrefINT", "playerTotalScore", "1000000"});
    ASSERT_EQ(saved.exitCode, 0) << saved.err;
    const ProgramResult run = Play(data, {"--seed", "5"});
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("leaderboard: from place 1 to place 1"), std::string::npos) << run.out;
}

namespace {

// One run of three areas, read by the tests below.
class BotLog : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        data = std::make_unique<TempDirectory>();
        run = std::make_unique<ProgramResult>(Play(*data, {"--seed", "2", "--areas", "3"}));
        lines = BotLines(*run);
    }
    static void TearDownTestSuite() {
        run.reset();
        data.reset();
    }
    // The game seconds in a line's "[bot    12.3 s]" stamp.
    static double Stamp(const std::string& line) { return std::stod(line.substr(4)); }
    static bool Has(const std::string& line, const char* what) { return line.find(what) != std::string::npos; }

    static inline std::unique_ptr<TempDirectory> data;
    static inline std::unique_ptr<ProgramResult> run;
    static inline std::vector<std::string> lines;
};

}  // namespace

// Every load ends with an unload line before the next load or the win,
// every area started is won or said to be left, and the summary counts the
// won lines.
TEST_F(BotLog, SaysEveryUnloadAndWinAndASummaryThatCountsThem) {
    ASSERT_EQ(run->exitCode, 0) << run->out << run->err;
    bool loaded = false;
    int started = 0, won = 0;
    for (const std::string& line : lines) {
        if (Has(line, "storage full")) {
            EXPECT_FALSE(loaded) << "no unload line before: " << line;
            loaded = true;
        }
        if (Has(line, "unloaded")) loaded = false;
        if (Has(line, "\" started:")) {
            ++started;
            EXPECT_TRUE(Has(line, ("area " + std::to_string(started) + " \"").c_str())) << line;
        }
        if (std::regex_search(line, std::regex("area [0-9]+ \"[A-Za-z0-9]+\" (won in|left unfinished)"))) {
            EXPECT_FALSE(loaded) << "the load before it was never unloaded: " << line;
            won += Has(line, "won in");
        }
    }
    EXPECT_EQ(won, 3);
    EXPECT_NE(run->out.find("summary: " + std::to_string(won) + " area(s) won"), std::string::npos) << run->out;
}

// Headless, the game runs far faster than the wall clock; its interstitials
// still come every 90 s of game time once the first area is won, as in play.
TEST_F(BotLog, PacesInterstitialsByGameTimeOnceTheFirstAreaIsWon) {
    ASSERT_EQ(run->exitCode, 0) << run->out << run->err;
    std::optional<double> firstWin, last;
    int shown = 0;
    for (const std::string& line : lines) {
        if (!firstWin && Has(line, "won in")) firstWin = Stamp(line);
        if (!Has(line, "interstitial ad shown")) continue;
        ++shown;
        ASSERT_TRUE(firstWin) << "an interstitial in the first area: " << line;
        if (last) {
            EXPECT_GE(Stamp(line) - *last, 90.0 - 0.2) << line;
        }
        last = Stamp(line);
    }
    ASSERT_TRUE(firstWin);
    const auto stamped = std::find_if(lines.rbegin(), lines.rend(), [](const std::string& l) { return l[4] != ']'; });
    ASSERT_NE(stamped, lines.rend());
    const double played = Stamp(*stamped) - *firstWin;
    EXPECT_GE(shown, static_cast<int>(played / 90.0) - 1) << run->out;
    EXPECT_NE(run->out.find(std::to_string(shown) + " interstitial(s)"), std::string::npos) << run->out;
}
