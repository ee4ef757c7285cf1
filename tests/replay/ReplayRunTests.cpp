#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/DataFolderLock.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDirectory.h"

using TestSupport::ProgramResult;
using TestSupport::TempDirectory;

namespace {

// The path comes from the build as a macro. Tests read from this folder and write their changed
// copies elsewhere.
const std::filesystem::path recordings = BREZZO_RECORDINGS;

// Binary, so that comparisons and edited copies work on the exact bytes. A file that cannot be
// opened reads as an empty string, and shows up later as text that was not found.
std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every file under `folder` with its bytes.
std::map<std::string, std::string> Contents(const std::filesystem::path& folder) {
    // Keys are paths relative to the folder, so two snapshots are equal when the same files hold
    // the same bytes. Folders have no entry of their own.
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) files[entry.path().lexically_relative(folder).string()] = Read(entry.path());
    return files;
}

// The game run as a player would, with the player's own data folder (the
// default one, through the environment) holding a save of their own.
class Replay : public testing::Test {
protected:
    Replay() {
        // An output stream does not create missing folders, so they have to exist before the save
        // is written.
        std::filesystem::create_directories(_home.Path() / "brezzo" / "Cref");
        std::ofstream(_home.Path() / "brezzo" / "Cref" / "playerMoneyCount.sav") << "the player's own save";
        // Taken last: the save must be written and closed by now, or it would later count as a
        // change.
        _playerFiles = Contents(_home.Path());
    }

    ProgramResult Run(std::vector<std::string> arguments, TestSupport::ProgramOptions options = {}) const {
        arguments.insert(arguments.begin(), BREZZO_GAME);
        options.timeout = std::chrono::minutes(5);
        // The replays' own data folders go here, where nothing else makes any.
        options.environment = {"XDG_DATA_HOME=" + _home.Path().string(), "HOME=" + _home.Path().string(),
                               "BREZZO_DATA_DIR=" + (_home.Path() / "brezzo").string(),
                               "TMPDIR=" + _temporary.Path().string()};
        return TestSupport::RunProgram(arguments, options);
    }

    // The replay data folders in the temporary folder.
    std::vector<std::filesystem::path> ReplayFolders() const {
        std::vector<std::filesystem::path> folders;
        for (const auto& entry : std::filesystem::directory_iterator(_temporary.Path()))
            if (entry.path().filename().string().starts_with("brezzo-replay-")) folders.push_back(entry.path());
        return folders;
    }

    // The replay's own data folder is there and held: it has started, and
    // its folder is one that the next start may tell was left by a kill.
    bool ReplayHoldsItsFolder() const {
        const std::vector<std::filesystem::path> folders = ReplayFolders();
        return folders.size() == 1 && std::filesystem::exists(folders[0] / Platform::DataFolderLock::ProcessFileName);
    }

    // A copy of a stored recording with `from` replaced by `to` (once).
    std::filesystem::path EditedCopy(const std::string& recording, const std::string& from, const std::string& to) {
        std::string text = Read(recordings / recording);
        const std::size_t at = text.find(from);
        // Not fatal, since this function returns a value. If the text is gone, for instance after
        // recording again, the copy stays unedited and this message tells why the test fails.
        EXPECT_NE(at, std::string::npos) << from << " is not in " << recording;
        if (at != std::string::npos) text.replace(at, from.size(), to);
        // The copy keeps the recording's name, so a second edit of it in one test overwrites the
        // first. Run the game on one copy before making the next.
        const std::filesystem::path copy = _scratch.Path() / recording;
        std::ofstream(copy, std::ios::binary) << text;
        return copy;
    }

    // Comparing whole maps catches files that were added or removed as well as changed ones.
    void ExpectPlayerFilesUntouched() const { EXPECT_EQ(Contents(_home.Path()), _playerFiles); }

    TempDirectory _home{"home"};
    TempDirectory _temporary{"tmp"};
    TempDirectory _scratch{"recordings"};
    std::map<std::string, std::string> _playerFiles;
};

}  // namespace

// After the level data changed, scripts/rerecord-replays.sh records these again.
TEST_F(Replay, EveryStoredRecordingReachesItsEndWithoutTouchingThePlayersSaves) {
    for (const char* recording : {"first-area-bot.jsonl", "hand-session.jsonl"}) {
        SCOPED_TRACE(recording);
        const ProgramResult run = Run({"--replay", (recordings / recording).string(), "--headless"});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        // The exit code is not enough: a replay that compares nothing can exit with 0 too, as the
        // unfinished recording below does.
        EXPECT_NE(run.out.find("the replay reached the recorded end state"), std::string::npos) << run.out;
    }
    ExpectPlayerFilesUntouched();
}

// The hand-made session is there for what it does; recorded again for level
// data that moved the upgrade zone or the shop, it may no longer do it.
TEST_F(Replay, TheHandMadeSessionStillBuysAnUpgradeAndATheme) {
    const std::string recording = Read(recordings / "hand-session.jsonl");
    // Cuts the text down to the end line, so that a match elsewhere in the session cannot count.
    // Without an end line, substr throws and the test fails.
    const std::string end = recording.substr(recording.rfind("{\"kind\":\"end\""));
    for (const char* reached : {"\"variable sizeUpgrade\":\"1\"", "\"variable DesertIsThemeActive\":\"True\""})
        EXPECT_NE(end.find(reached), std::string::npos)
            << "the hand-made session no longer ends with " << reached << ": its drags and taps need to be made again";
}

TEST_F(Replay, OneChangedInputIsReportedAsTheDifferenceItMade) {
    // The tap on the size upgrade's card, moved to where no button is.
    const std::filesystem::path copy =
        EditedCopy("hand-session.jsonl", "\"kind\":\"pointer-down\",\"x\":540,\"y\":315}",
                   "\"kind\":\"pointer-down\",\"x\":540,\"y\":1000}");
    const ProgramResult run = Run({"--replay", copy.string(), "--replay-check"});
    EXPECT_EQ(run.exitCode, 1) << run.out;
    // 1200 is the length of the stored session; recorded again at another length, it needs this
    // text changed too.
    EXPECT_NE(run.err.find("did not reach the recorded end after 1200 frames: "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("the recording ended with"), std::string::npos) << run.err;
    ExpectPlayerFilesUntouched();
}

TEST_F(Replay, ARecordingOfOtherContentOrAnotherVersionIsRefusedUnlessAskedToTry) {
    const std::string header = Read(recordings / "hand-session.jsonl").substr(0, 300);
    // 24 characters are the 8 of "fnv1a64:" and 16 hex digits. The hash is read from the file, so
    // the test survives a new recording after a change of content.
    const std::string content = header.substr(header.find("fnv1a64:"), 24);
    // The second row points into content, which has to outlive the table.
    const struct {
        const char* from;
        std::string to;
        const char* message;
    } cases[] = {
        {"\"version\":\"0.1\"", "\"version\":\"0.0.9\"", "by version 0.0.9 of the game, this is version 0.1"},
        {content.c_str(), "fnv1a64:0000000000000000", "scripts/rerecord-replays.sh"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const std::filesystem::path copy = EditedCopy("hand-session.jsonl", c.from, c.to);
        const ProgramResult refused = Run({"--replay", copy.string(), "--headless"});
        EXPECT_EQ(refused.exitCode, 1);
        EXPECT_NE(refused.err.find(c.message), std::string::npos) << refused.err;
        EXPECT_NE(refused.err.find("--replay-anyway"), std::string::npos) << refused.err;
        // Only the label in the header was changed, so once the refusal is waived the same copy
        // still plays to its end.
        const ProgramResult tried = Run({"--replay", copy.string(), "--replay-anyway", "--headless"});
        EXPECT_EQ(tried.exitCode, 0) << tried.err;
    }
}

TEST_F(Replay, ABrokenRecordingIsRefusedWithItsLineAndFault) {
    const std::filesystem::path copy =
        EditedCopy("hand-session.jsonl", "\"kind\":\"pointer-up\"", "\"kind\":\"pointer-lift\"");
    const ProgramResult run = Run({"--replay", copy.string(), "--headless"});
    EXPECT_EQ(run.exitCode, 1);
    // The line number is left open, because the first pointer-up moves when the session is
    // recorded again.
    EXPECT_NE(run.err.find(copy.string() + ", line "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("unknown kind \"pointer-lift\""), std::string::npos) << run.err;
    ExpectPlayerFilesUntouched();
}

TEST_F(Replay, AnUnfinishedRecordingPlaysOnlyWhenAskedAndIsNotCompared) {
    std::string text = Read(recordings / "hand-session.jsonl");
    // Cuts from the start of the end line to the end of the file, so the lines that remain are
    // whole.
    text.erase(text.rfind("{\"kind\":\"end\""));
    const std::filesystem::path copy = _scratch.Path() / "crashed.jsonl";
    std::ofstream(copy, std::ios::binary) << text;
    const ProgramResult refused = Run({"--replay", copy.string(), "--headless"});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.err.find("stops without its end line"), std::string::npos) << refused.err;
    const ProgramResult played = Run({"--replay", copy.string(), "--headless", "--replay-anyway"});
    EXPECT_EQ(played.exitCode, 0) << played.err;
    // Exit code 0 means here that the play ran through. This text shows that no end state was
    // claimed to match.
    EXPECT_NE(played.out.find("the end state was not compared"), std::string::npos) << played.out;
}

// A check stopped before the recording's end, or of a recording that has no
// end, compared nothing: that is no success.
TEST_F(Replay, ACheckThatComparedNothingFails) {
    std::string text = Read(recordings / "first-area-bot.jsonl");
    text.erase(text.rfind("{\"kind\":\"end\""));
    const std::filesystem::path unfinished = _scratch.Path() / "crashed.jsonl";
    std::ofstream(unfinished, std::ios::binary) << text;
    // Many more frames than its input, so that the stop comes in the frame
    // loop however slow the start-up is here.
    const std::filesystem::path longer =
        EditedCopy("first-area-bot.jsonl", "{\"kind\":\"end\",\"frames\":", "{\"kind\":\"end\",\"frames\":9");
    TestSupport::ProgramOptions stopped;
    // A stop during start-up ends the game by the signal; the check's own
    // stop is the one in the frame loop, where the area is in play.
    stopped.signalOncePrinted = "sub-level in play";
    const struct {
        const char* what;
        std::vector<std::string> arguments;
        TestSupport::ProgramOptions options;
    } cases[] = {
        {"stopped by SIGTERM", {"--replay", longer.string(), "--replay-check", "--verbose"}, stopped},
        {"no end to compare with", {"--replay", unfinished.string(), "--replay-check", "--replay-anyway"}, {}},
    };
    bool allInOrder = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ProgramResult run = Run(c.arguments, c.options);
        // On a machine loaded enough, the stop can come before the frame
        // loop, or the run not end in order within the signal's grace: then
        // the signal ends it, which fails it too.
        if (run.signal == c.options.signal && (c.options.signalAfter || c.options.signalWhen)) {
            allInOrder = false;
            continue;
        }
        EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
        EXPECT_NE(run.err.find("the end state was not compared"), std::string::npos) << run.err;
    }
    if (allInOrder) {
        EXPECT_TRUE(ReplayFolders().empty()) << "a replay that ended in order left its data folder";
    }
}

// Killed, a replay cannot remove its data folder; the next start does, and
// leaves a folder that a live replay holds alone.
TEST_F(Replay, TheDataFolderOfAKilledReplayIsRemovedByTheNextStart) {
    TestSupport::ProgramOptions killed;
    killed.signalWhen = [this] { return ReplayHoldsItsFolder(); };
    killed.signal = 9;
    const std::filesystem::path longer =
        EditedCopy("first-area-bot.jsonl", "{\"kind\":\"end\",\"frames\":", "{\"kind\":\"end\",\"frames\":9");
    const ProgramResult run = Run({"--replay", longer.string(), "--replay-check"}, killed);
    ASSERT_EQ(run.signal, 9) << "the replay ended before the kill: " << run.out;
    ASSERT_EQ(ReplayFolders().size(), 1u);
    const std::filesystem::path live = _temporary.Path() / "brezzo-replay-live";
    std::filesystem::create_directories(live);
    std::optional<Platform::DataFolderLock> held = Platform::DataFolderLock::Take(live);

    const ProgramResult next = Run({"--headless", "--frames", "1"});
    EXPECT_EQ(next.exitCode, 0) << next.err;
    EXPECT_EQ(ReplayFolders(), std::vector<std::filesystem::path>{live});
}

TEST_F(Replay, AGivenDataFolderMustBeEmptyAndAnEmptyOneIsUsed) {
    const TempDirectory data("data");
    std::ofstream(data.Path() / "keep.txt") << "mine";
    const std::string recording = (recordings / "hand-session.jsonl").string();
    const ProgramResult refused = Run({"--replay", recording, "--headless", "--data-dir", data.Path().string()});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.err.find("is not empty"), std::string::npos) << refused.err;
    EXPECT_EQ(Read(data.Path() / "keep.txt"), "mine");

    // This folder does not exist yet, and its parent still holds keep.txt: the game has to create
    // it and judge that folder alone.
    const std::filesystem::path empty = data.Path() / "replay";
    const ProgramResult run = Run({"--replay", recording, "--headless", "--data-dir", empty.string()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The folder is new, so this save can only come from the run and shows where the replay kept
    // its data.
    EXPECT_TRUE(std::filesystem::exists(empty / "Cref" / "playerMoneyCount.sav"));
    ExpectPlayerFilesUntouched();
}

TEST_F(Replay, ARecordedPlayReplaysToTheSameEnd) {
    const std::filesystem::path recording = _scratch.Path() / "short.jsonl";
    const TempDirectory data("data");
    const ProgramResult recorded = Run({"--headless", "--autoplay", "--frames", "600", "--data-dir",
                                        data.Path().string(), "--record", recording.string()});
    EXPECT_NE(recorded.out.find("recorded 600 frames"), std::string::npos) << recorded.out << recorded.err;
    // The replay is not pointed at data, so what the recorded run left there is not handed to it.
    const ProgramResult replayed = Run({"--replay", recording.string(), "--replay-check"});
    EXPECT_EQ(replayed.exitCode, 0) << replayed.err;
    EXPECT_NE(replayed.out.find("reached the recorded end state after 600 frames"), std::string::npos);
}
