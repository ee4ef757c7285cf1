/*
 * Checks the shipped content from two sides: the name lists must match a fixed table of keys and
 * sizes, and deliberately damaged level data must be refused. For the second, each case edits one
 * JSON file in a private copy of the content, runs the checker in this process, then starts the
 * real game on the same copy. The problem the checker found is what the game's error output is
 * compared with, so the checker has to run first.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/leaderboard/NickLists.h"
#include "platform/content/ContentLibrary.h"
#include "tests/level/GameRun.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ContentChecks.h"

using namespace LevelTests;
using Nolvo::UI::Leaderboard::NickLists;

namespace {

// Comments in the content's JSON are accepted but not kept, so a document written back has lost
// them. Malformed input, or a file that cannot be opened, throws a parse error, which fails the
// test.
nlohmann::json ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in, nullptr, true, /*ignore_comments=*/true);
}

}  // namespace

TEST(LevelEndContent, TheNameListsHoldTheirKeysInOrderWithTheirSizesAndNoEmptyOrRepeatedName) {
    RegisterTestTypes();
    Platform::ContentLibrary library(GameContent());
    const NickLists* nicks = library.Load<NickLists>(NickLists::resourcePath);
    ASSERT_NE(nicks, nullptr);
    // Order matters, as entries are compared by position. The sizes add up to the total checked at
    // the end: 24 lists of 29, one of 43 and 10 of 101 give 696 + 43 + 1010 = 1749.
    const std::vector<std::pair<std::string, std::size_t>> expected = {
        {"FrCA", 29},   {"FilPH", 29},  {"FiFI", 29},   {"EsES", 29},   {"EnUS", 29},   {"EnGB", 29},   {"DkDK", 29},
        {"DeDE", 29},   {"DeCH", 29},   {"daDK", 29},   {"csCZ", 29},   {"asAZ", 29},   {"trTR", 43},   {"svSE", 29},
        {"noRO", 29},   {"ptPT", 29},   {"ptBR", 29},   {"plPL", 29},   {"noNO", 29},   {"nlNL", 29},   {"ltLT", 29},
        {"ltIT", 29},   {"huHU", 29},   {"hrHR", 29},   {"frFR", 29},   {"de_DE", 101}, {"en_AU", 101}, {"en_CA", 101},
        {"en_GB", 101}, {"en_US", 101}, {"es_CO", 101}, {"ja_JP", 101}, {"pt_BR", 101}, {"ru_RU", 101}, {"sv_SE", 101},
    };
    // Fatal, because the loop below indexes both sequences with the same i.
    ASSERT_EQ(nicks->lists.size(), expected.size());
    std::size_t total = 0;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto& list = nicks->lists[i];
        SCOPED_TRACE(list.key);
        EXPECT_EQ(list.key, expected[i].first);
        EXPECT_EQ(list.names.size(), expected[i].second);
        std::set<std::string> seen;
        for (const std::string& name : list.names) {
            EXPECT_FALSE(name.empty());
            // The set is new for each list, so a name may recur in another list but not within
            // one.
            EXPECT_TRUE(seen.insert(name).second) << "\"" << name << "\" twice";
        }
        total += list.names.size();
    }
    EXPECT_EQ(total, 1749u);
}

// Level data the level end or the board cannot work with is refused, by the
// checker and by the game itself, with the file, the place and what is wrong.
TEST(LevelEndContent, TheCheckAndTheGameRefuseALevelEndOrBoardThatCannotWork) {
    // The damaged file and the reported file can differ: the player count is changed in its own
    // asset, but the problem is expected at the board template's field.
    struct Case {
        std::string name;
        std::string file;  // below the content folder
        std::function<void(nlohmann::json&)> damage;
        Platform::ContentProblem expected;  // its message in part
    };
    // Each edit breaks one rule by a small margin. Erasing index 12 of the lists' names hits
    // "trTR", the thirteenth entry, and leaves 42 of its 43 names.
    const std::vector<Case> cases = {
        {"fewer bridge segments than letters",
         "templates/area/LevelEnd.json",
         [](nlohmann::json& root) { root["components"][0]["fields"]["bridgeParts"].erase(2); },
         {"templates/area/LevelEnd.json", "/components/1/fields/letters",
          "holds 3 letters but the bridge has only 2 segments"}},
        {"a missing drive point",
         "templates/area/LevelEnd.json",
         [](nlohmann::json& root) { root["components"][0]["fields"].erase("endPos"); },
         {"templates/area/LevelEnd.json", "/components/0/fields/endPos", "must be set"}},
        {"a board of fewer than 24 players",
         "assets/Cref/Leaderboard/nuberOfUser.json",
         [](nlohmann::json& asset) { asset["fields"]["_defValue"] = 23; },
         {"templates/ui/Leaderboard.json", "/components/1/fields/nuberOfUser",
          "gives 23 generated players; the board needs at least 24"}},
        {"a score curve that rises",
         "templates/ui/Leaderboard.json",
         [](nlohmann::json& root) {
             // The curve falls from 0.5 to 0.2 and then climbs to 1, so only its second half
             // breaks the rule.
             root["components"][1]["fields"]["ScoreCurve"] = nlohmann::json::parse("[[0, 0.5], [0.5, 0.2], [1, 1]]");
         },
         {"templates/ui/Leaderboard.json", "/components/1/fields/ScoreCurve", "must fall from index 0 to index N - 1"}},
        {"a name list of the wrong size",
         "assets/Leaderboard/Nicks.json",
         [](nlohmann::json& asset) { asset["fields"]["lists"][12]["names"].erase(0); },
         {"assets/Leaderboard/Nicks.json", "/fields/lists/12/names", "holds 42 names; \"trTR\" needs 43"}},
    };
    RegisterTestTypes();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy per case keeps one case's damage out of the next and leaves the real
        // content untouched.
        TempDirectory content;
        std::filesystem::copy(GameContent(), content.Path(), std::filesystem::copy_options::recursive);
        nlohmann::json document = ReadJson(content.Path() / c.file);
        c.damage(document);
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the checker and the game read it.
        std::ofstream(content.Path() / c.file) << document.dump(2);

        const auto problems = Platform::CheckContent(content.Path());
        // File and path must match exactly, the message only in part; further problems caused by
        // the same damage are tolerated.
        const auto found = std::find_if(problems.begin(), problems.end(), [&](const Platform::ContentProblem& p) {
            return p.file == c.expected.file && p.path == c.expected.path &&
                   p.message.find(c.expected.message) != std::string::npos;
        });
        // Fatal, since found is dereferenced below; a miss also skips the remaining cases.
        ASSERT_NE(found, problems.end()) << "expected " << c.expected.ToString()
                                         << "; found:" << TestSupport::Describe(problems);

        TempDirectory saves;
        const TestSupport::ProgramResult game =
            TestSupport::RunProgram({BREZZO_EXECUTABLE, "--headless", "--frames", "3", "--content",
                                     content.Path().string(), "--data-dir", saves.Path().string()});
        EXPECT_NE(game.exitCode, 0) << "the game started on broken level data";
        // The game must print the checker's whole problem text, not just the expected fragment.
        EXPECT_NE(game.err.find(found->ToString()), std::string::npos) << game.err;
    }
}
