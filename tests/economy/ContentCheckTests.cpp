/*
 * Damages copies of the shipped content in one place at a time and checks that both the content
 * check and the real game object to it. A table holds the damage and the expected problem; the
 * loop applies it to a temporary copy, runs the check in this process and then starts the game as
 * a child process on the same folder. The two must agree on the text of the problem.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/content/ContentLibrary.h"
#include "tests/level/GameRun.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ContentChecks.h"

using namespace LevelTests;

namespace {

// Comments in the content files are accepted but not kept by the parser, so a document written
// back no longer has them.
nlohmann::json ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in, nullptr, true, /*ignore_comments=*/true);
}

}  // namespace

// Upgrade and shop data the game would misprice or index past: the check
// names the file, the place and the fault, and the game refuses to start
// with the same line.
TEST(EconomyContent, TheCheckAndTheGameRefuseBrokenUpgradesAndShops) {
    // One edit to one file, with the problem it must cause: file, JSON path and message.
    struct Case {
        std::string name;
        std::string file;  // below the content folder
        std::function<void(nlohmann::json&)> damage;
        Platform::ContentProblem expected;
    };
    // These paths name the same components that the edits below reach by index, so a reordering in
    // the templates has to be followed in both.
    const std::string manager = "/children/0/components/3/fields";
    const std::string shop = "/components/1/fields";
    const std::vector<Case> cases = {
        {"four base prices",
         "templates/ui/UpgradePanel.json",
         [&](nlohmann::json& panel) { panel["children"][0]["components"][3]["fields"]["upgradeCardCosts"].erase(4); },
         {"templates/ui/UpgradePanel.json", manager + "/upgradeCardCosts",
          "holds 4 prices, at least 5 are needed: the props' worth is read from the first five size prices"}},
        {"a card without its level variable",
         "templates/ui/UpgradePanel.json",
         [](nlohmann::json& panel) { panel["children"][0]["components"][3]["fields"]["cardList"][2].erase("crefInt"); },
         {"templates/ui/UpgradePanel.json", manager + "/cardList/2/crefInt",
          "must be set: the card's upgrade level variable, which the upgrade raises"}},
        {"a card template without its level's counter",
         "templates/ui/UpgradeCard.json",
         [](nlohmann::json& card) { card["components"][3]["fields"].erase("speedUpgradeCurrentLevel"); },
         {"templates/ui/UpgradeCard.json", "/components/3/fields/speedUpgradeCurrentLevel", "must be set"}},
        {"three cards for four themes",
         "templates/ui/Shop.json",
         [](nlohmann::json& root) { root["components"][1]["fields"]["cardsList"].erase(3); },
         {"templates/ui/Shop.json", shop + "/cardsList",
          "the shop has 3 card(s) for the 4 theme(s) of templates/levels/BrezzoLevel.json: it needs one card per "
          "theme, in theme order"}},
        {"the cards out of theme order",
         "templates/ui/Shop.json",
         [](nlohmann::json& root) {
             // Desert is theme 1 and now comes first, so the mismatch is expected at place 0.
             root["components"][1]["fields"]["cardsList"] = {"desertCard", "cityCard", "beachCard", "snowCard"};
         },
         {"templates/ui/Shop.json", shop + "/cardsList/0",
          "card \"desertCard\" shows theme 1 but stands at place 0: card i must show theme i, in the level's theme "
          "order"}},
    };
    RegisterTestTypes();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new copy for each case keeps the damages from adding up and leaves the shipped files
        // untouched.
        TempDirectory content("economy-content"), data("economy-data");
        std::filesystem::copy(GameContent(), content.Path(), std::filesystem::copy_options::recursive);
        nlohmann::json document = ReadJson(content.Path() / c.file);
        c.damage(document);
        // The unnamed stream is closed at the end of this statement, so the whole file is on disk
        // before the check and the game read it.
        std::ofstream(content.Path() / c.file) << document.dump(2);

        const auto problems = Platform::CheckContent(content.Path());
        // Looks for the expected problem among those found, as one damage may cause several: with
        // the cards swapped, place 1 is wrong too.
        EXPECT_NE(std::find(problems.begin(), problems.end(), c.expected), problems.end())
            << "expected " << c.expected.ToString() << "; found:" << TestSupport::Describe(problems);

        // Runs as a separate program, so its refusal can be seen in the exit code and the error
        // output without ending the test.
        const TestSupport::ProgramResult game =
            TestSupport::RunProgram({BREZZO_GAME, "--headless", "--frames", "5", "--content", content.Path().string(),
                                     "--data-dir", data.Path().string()});
        EXPECT_NE(game.exitCode, 0);
        EXPECT_NE(game.err.find(c.expected.ToString()), std::string::npos) << game.err;
    }
}
