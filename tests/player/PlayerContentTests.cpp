/*
 * Damages one spot of the tornado template in a throwaway copy of the game's content, runs the
 * content check on that copy and looks at the problems it reports. The first test goes through a
 * table of JSON edits and wants its expected problem among those found. The second makes a single
 * edit and wants exactly one problem.
 */
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/setup/GameTypes.h"
#include "platform/content/ContentLibrary.h"
#include "tests/support/ContentChecks.h"
#include "tests/support/GameHarness.h"
#include "tests/support/TempDirectory.h"

namespace {}  // namespace

// Each case damages the game's own tornado template in a copy of the
// content and expects the check to name the file, the place and the fault.
TEST(PlayerContent, TheCheckRefusesATornadoWithoutWhatItNeeds) {
    // The damage edits the parsed template in place; path and message form the problem that has to
    // turn up. The name only labels a failure.
    struct Case {
        std::string name;
        std::function<void(nlohmann::json&)> damage;
        std::string path;
        std::string message;
    };
    const std::string tornado = "/children/0";
    // The root holds the joystick (0), the controller (1), the size level's
    // listener (2), the size manager (3) and the suction (4); the tornado below it its body (0) and looks (1).
    auto fields = [](nlohmann::json& root, int component) -> nlohmann::json& {
        // Components are picked by position, so reordering them in the template means renumbering
        // both the edits and the expected paths. Erasing a key that is absent does nothing, so a
        // misspelt field leaves the template undamaged.
        return root["components"][component]["fields"];
    };
    auto looks = [](nlohmann::json& root) -> nlohmann::json& { return root["children"][0]["components"][1]["fields"]; };
    const std::vector<Case> cases = {
        {"no mesh root", [&](nlohmann::json& root) { fields(root, 1).erase("meshRoot"); },
         "/components/1/fields/meshRoot", "must be set"},
        {"no storage", [&](nlohmann::json& root) { fields(root, 1)["_storageController"] = nullptr; },
         "/components/1/fields/_storageController", "must be set"},
        {"a rig camera without a follow body", [](nlohmann::json& root) { root["children"][3]["components"].erase(1); },
         "/components/1/fields/gameCam",
         "the rig camera needs a FollowBody on its object: the size level moves its offset"},
        {"a standing tornado", [&](nlohmann::json& root) { fields(root, 0)["speed"] = 0; },
         "/components/0/fields/speed", "must lie between 0.1 and 100, found 0"},
        {"a tornado faster than any street", [&](nlohmann::json& root) { fields(root, 0)["speed"] = 1e30; },
         "/components/0/fields/speed", "must lie between 0.1 and 100, found 1e+30"},
        {"no rigid body to move", [&](nlohmann::json& root) { fields(root, 0).erase("rb"); }, "/components/0/fields/rb",
         "must be set"},
        {"no size variable", [&](nlohmann::json& root) { fields(root, 3).erase("sizeUpgradeOnCurrentLevel"); },
         "/components/3/fields/sizeUpgradeOnCurrentLevel", "must be set"},
        {"an emitter left empty", [&](nlohmann::json& root) { looks(root)["tornadoEmmiters"][1] = nullptr; },
         tornado + "/components/1/fields/tornadoEmmiters/1", "must be set"},
        {"no top point", [&](nlohmann::json& root) { looks(root).erase("topOfTornado"); },
         tornado + "/components/1/fields/topOfTornado", "must be set"},
        {"no road line",
         [](nlohmann::json& root) {
             // The road line is the tornado's fifth child, which gives children/4 in the expected
             // path.
             root["children"][0]["children"][4]["components"][0]["fields"].erase("arrowRoadImage");
         },
         tornado + "/children/4/components/0/fields/arrowRoadImage", "must be set"},
    };
    RegisterGameTypes();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new copy for each case keeps one case's damage out of the next.
        TestSupport::TempDirectory content;
        std::filesystem::copy(TestSupport::GameContent(), content.Path(), std::filesystem::copy_options::recursive);
        const auto file = content.Path() / "templates/player/Tornado.json";
        // The last argument lets the parser skip comments in the template; the one before it makes
        // a syntax error throw.
        nlohmann::json root = nlohmann::json::parse(std::ifstream(file), nullptr, true, true);
        c.damage(root);
        // The temporary stream closes at the end of the statement, so the check reads a complete
        // file.
        std::ofstream(file) << root.dump(2);

        const auto problems = Platform::CheckContent(content.Path());
        const Platform::ContentProblem expected{"templates/player/Tornado.json", c.path, c.message};
        // Only membership is tested: a damage may cause further problems without failing the case.
        EXPECT_NE(std::find(problems.begin(), problems.end(), expected), problems.end())
            << "expected " << expected.ToString() << "; found:" << TestSupport::Describe(problems);
    }
}

// The field is set here, but to another upgrade than the one the storage reads, so a mere test for
// an empty reference would not notice it.
TEST(PlayerContent, TheCapacityRewardMustRaiseTheStoragesLevel) {
    RegisterGameTypes();
    TestSupport::TempDirectory content;
    std::filesystem::copy(TestSupport::GameContent(), content.Path(), std::filesystem::copy_options::recursive);
    const auto file = content.Path() / "templates/player/Tornado.json";
    nlohmann::json root = nlohmann::json::parse(std::ifstream(file), nullptr, true, true);
    root["components"][1]["fields"]["capacityUpgradeCref"] = "Cref/Upgrades/speedUpgrade";
    std::ofstream(file) << root.dump(2);

    const auto problems = Platform::CheckContent(content.Path());
    // This must stop the test on a mismatch, since the next check indexes the first problem. It
    // also shows that the edit upsets nothing else.
    ASSERT_EQ(problems.size(), 1u) << TestSupport::Describe(problems);
    EXPECT_EQ(problems[0].ToString(),
              "templates/player/Tornado.json: /components/1/fields/capacityUpgradeCref: must be the "
              "storage's capacityUpgrade (\"Cref/Upgrades/capacityUpgrade\"), or the capacity reward changes nothing");
}
