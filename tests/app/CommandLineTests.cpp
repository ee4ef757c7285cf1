// Every executable answers a wrong command line the same way: a message
// that says what is wrong with the value, and exit code 2.
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDirectory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using testing::HasSubstr;

namespace {

// One row of the table below: a command line that must be refused and the text its refusal must
// contain.
struct WrongCommandLine {
    // The program to run comes first, then its arguments, so one table can cover the game and both
    // tools.
    std::vector<std::string> arguments;
    // Looked for as a part of standard error, so a row may give just the telling piece, such as
    // "must not be empty", and leave out what stands around it.
    std::string message;
};

// Runs every row as a real child process and checks its exit code and its message. A new rule for
// an option needs only a new row here.
TEST(CommandLine, WrongValuesSayWhatIsWrongAndExitWith2) {
    const TestSupport::TempDirectory data("command-line");
    const std::string game = BREZZO_EXECUTABLE;
    const std::string dataDir = "--data-dir=" + data.Path().string();
    // Limits are tried from just outside where that matters: 18446744073709551616 is one more than
    // the largest seed named in its message, and --areas 0 is one below the least. Lists are
    // checked entry by entry, so "5,,9" is refused for the empty entry between its commas. Rows
    // that expect a complaint about how options combine keep each single value valid, so that no
    // other message comes first.
    const std::vector<WrongCommandLine> cases = {
        {{game, "--headless", "--frames", "abc"}, "--frames: 'abc' is not a number"},
        {{game, "--headless", "--frames", "-1"}, "--frames: '-1' must be 0 or more"},
        {{game, "--headless", "--frames", ""}, "--frames: an empty value is not a number"},
        {{game, "--headless", "--frames", "99999999999999999999"}, "must be 9223372036854775807 or less"},
        {{game, "--headless", "--frames", "1", "--frame-time", "nan"}, "--frame-time: 'nan' is not a number"},
        {{game, "--headless", "--frames", "1", "--frame-time", "5"}, "--frame-time: '5' must be from 0.0001 to 1"},
        {{game, "--headless", "--frames", "1", "--data-dir", ""}, "--data-dir: must not be empty"},
        {{game, "--headless", "--autoplay", "--frames", "1", "--areas", "0"}, "--areas: '0' must be 1 or more"},
        {{game, "--headless", "--frames", "1", "--areas", "2", dataDir}, "--areas requires --autoplay"},
        {{game, "--headless", "--frames", "1", "--seed", "-3"}, "--seed: '-3' must be 0 or more"},
        {{game, "--headless", "--frames", "1", "--seed", "abc"}, "--seed: 'abc' is not a number"},
        {{game, "--headless", "--frames", "1", "--seed", "18446744073709551616"},
         "must be 18446744073709551615 or less"},
        {{game, "--screenshot-at", "0,5", "shots", dataDir}, "'0' in '0,5' is no frame number"},
        {{game, "--screenshot-at", "5,,9", "shots", dataDir}, "'' in '5,,9' is no frame number"},
        {{game, "--screenshot-at", "5,x", "shots", dataDir}, "'x' in '5,x' is no frame number"},
        {{game, "--screenshot-at", "5,9,5", "shots", dataDir}, "frame 5 is named twice"},
        {{game, "--screenshot-at", "5,90", "shots", "--frames", "60", dataDir},
         "frame 90 comes after the last of --frames 60"},
        {{game, "--screenshot-at", "5", dataDir}, "--screenshot-at needs 2 values (N1,N2,... DIR)"},
        {{game, "--headless", "--frames", "1", "--seed"}, "--seed needs a value (UINT:0 OR MORE)"},
        {{game, "--screenshot-at", "5", "shots", "--headless", dataDir}, "--headless excludes --screenshot-at"},
        // Said at once, not after the frames were played.
        {{game, "--screenshot-at", "5", BREZZO_EXECUTABLE, dataDir},
         "--screenshot-at: cannot make the folder \"" + std::string(BREZZO_EXECUTABLE) + "\" for the pictures: "},
        {{game, "--frames", "100000", "--screenshot", (data.Path() / "nowhere/x.png").string(), dataDir},
         "--screenshot: there is no folder \"" + (data.Path() / "nowhere").string() + "\" to write \"x.png\" into"},
        {{game, "--headless", "--frobnicate"}, "--frobnicate"},
        {{game, "--frames", "0", "--screenshot", "x.png", dataDir}, "--screenshot needs at least one frame"},
        {{game, "--headless", "--frames", "1", "--scene", "Nowhere", dataDir},
         "--scene: no scene named \"Nowhere\" in the build order; the scenes are: Logo, Game, Debug"},
        {{game, "--headless", "--frames", "1", "--scene", "debug", dataDir}, "no scene named \"debug\""},
        {{BREZZO_SAVE_TOOL, "list", ""}, "must not be empty"},
        {{BREZZO_SAVE_TOOL, "frobnicate"}, "A subcommand is required"},
        {{BREZZO_CONTENT_TOOL, "check", ""}, "must not be empty"},
        {{BREZZO_CONTENT_TOOL, "--frobnicate"}, "--frobnicate"},
    };
    // The checks in this loop are EXPECT, not ASSERT: a failing row is reported and the rows after
    // it still run.
    for (const WrongCommandLine& wrong : cases) {
        std::string shown;
        // Quotes around each argument keep an empty one visible: "--frames" followed by "" is
        // shown as '--frames' ''.
        for (const std::string& argument : wrong.arguments) shown += " '" + argument + "'";
        // Lives for one pass of the loop, so a failure names the command line it belongs to and no
        // earlier one.
        SCOPED_TRACE(shown);
        const TestSupport::ProgramResult result = TestSupport::RunProgram(wrong.arguments);
        EXPECT_EQ(result.exitCode, 2) << result.err;
        EXPECT_THAT(result.err, HasSubstr(wrong.message));
        // Checked for every row, not just the number options: a message that spells out a limit as
        // this long run of digits fails, whichever option it is about.
        EXPECT_THAT(result.err,
                    testing::Not(HasSubstr("179769313486231570814527423731704356798070567525844996598917476803")));
    }
}

// Any scene of the build order starts by its name, the debug scene too.
TEST(CommandLine, SceneStartsTheNamedSceneOfTheBuildOrder) {
    const TestSupport::TempDirectory data("command-line");
    // Declared as std::string because the name is joined to literals below. Both runs use the same
    // data folder, so "Game" starts on whatever the "Debug" run left there.
    for (const std::string scene : {"Debug", "Game"}) {
        SCOPED_TRACE(scene);
        const TestSupport::ProgramResult result =
            TestSupport::RunProgram({BREZZO_EXECUTABLE, "--headless", "--frames", "30", "--verbose", "--scene", scene,
                                     "--data-dir=" + data.Path().string()});
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_THAT(result.out, HasSubstr("scene loaded: \"" + scene + "\""));
        // Logo comes first in the build order, so its absence shows that the run began at the
        // named scene and did not pass through the logo on the way.
        EXPECT_THAT(result.out, testing::Not(HasSubstr("scene loaded: \"Logo\"")));
    }
}

// What a value may be is in the help, not found out by trying.
TEST(CommandLine, HelpGivesTheLimitsOfTheWindowSize) {
    // Only the text is checked here; the exit code of --help is covered by the next test.
    const TestSupport::ProgramResult result = TestSupport::RunProgram({BREZZO_EXECUTABLE, "--help"});
    EXPECT_THAT(result.out, HasSubstr("Width of the window, from 64 to 8192"));
    EXPECT_THAT(result.out, HasSubstr("Height of the window, from 64 to 8192"));
    EXPECT_THAT(result.out, HasSubstr("--screenshot-at N1,N2,... DIR"));
    // Matches anywhere in the help, so a longer text such as " x 20" would fail too.
    EXPECT_THAT(result.out, testing::Not(HasSubstr(" x 2")));
}

// Help that was asked for is a result: it goes to standard output with exit code 0, while a wrong
// command line is answered on standard error with 2. The game and both tools must keep to this.
TEST(CommandLine, HelpIsNoError) {
    for (const std::string program : {BREZZO_EXECUTABLE, BREZZO_SAVE_TOOL, BREZZO_CONTENT_TOOL}) {
        SCOPED_TRACE(program);
        const TestSupport::ProgramResult result = TestSupport::RunProgram({program, "--help"});
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_THAT(result.out, HasSubstr("Usage"));
    }
}

}  // namespace
