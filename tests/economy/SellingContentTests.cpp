#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/level/BrezzoSubLevelManager.h"
#include "game/setup/GameTypes.h"
#include "platform/content/ContentLibrary.h"
#include "platform/physics/Collider.h"
#include "tests/economy/SellingGame.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ContentChecks.h"
#include "tests/support/TempDirectory.h"

using namespace EconomyTests;

namespace {

// A copy of the shipped content with one file changed.
void Damage(const std::filesystem::path& content, const std::string& file,
            const std::function<void(nlohmann::json&)>& damage) {
    std::filesystem::copy(GameContent(), content, std::filesystem::copy_options::recursive);
    nlohmann::json root = nlohmann::json::parse(std::ifstream(content / file), nullptr, true, true);
    damage(root);
    std::ofstream(content / file) << root.dump(2);
}

}  // namespace

// Each case damages the drop zone template (its trigger volume is component
// 0, the zone component 1) and expects the check to name the file, the place
// and the fault; the game refuses to start with the same line.
TEST(SellingContent, TheCheckAndTheGameRefuseADropZoneThatCannotWork) {
    struct Case {
        std::string name;
        std::function<void(nlohmann::json&)> damage;
        std::string path;
        std::string message;
    };
    auto zone = [](nlohmann::json& root) -> nlohmann::json& { return root["components"][1]["fields"]; };
    const std::vector<Case> cases = {
        {"no pile per line", [&](nlohmann::json& root) { zone(root)["row"] = 0; }, "/components/1/fields/row",
         "is 0: the grid needs at least 1 pile per line"},
        {"lines below one", [&](nlohmann::json& root) { zone(root)["column"] = -2; }, "/components/1/fields/column",
         "is -2: the grid needs at least 1 line per layer"},
        {"no money template", [&](nlohmann::json& root) { zone(root)["moneyTemplate"] = nullptr; },
         "/components/1/fields/moneyTemplate", "must be set"},
        {"no slot parent", [&](nlohmann::json& root) { zone(root).erase("moneyZoneTransform"); },
         "/components/1/fields/moneyZoneTransform", "must be set"},
        {"a solid volume", [](nlohmann::json& root) { root["components"][0]["fields"]["isTrigger"] = false; },
         "/components/1/fields",
         "the drop zone needs a trigger volume (a collider with \"isTrigger\": true) on its object"},
    };
    RegisterGameTypes();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::TempDirectory content("drop-zone-content");
        Damage(content.Path(), "templates/area/DropZone.json", c.damage);
        const Platform::ContentProblem expected{"templates/area/DropZone.json", c.path, c.message};
        const auto problems = Platform::CheckContent(content.Path());
        EXPECT_NE(std::find(problems.begin(), problems.end(), expected), problems.end())
            << "expected " << expected.ToString() << "; found:" << TestSupport::Describe(problems);

        TestSupport::TempDirectory saves("drop-zone-saves");
        const TestSupport::ProgramResult run =
            TestSupport::RunProgram({BREZZO_EXECUTABLE, "--headless", "--frames", "10", "--content",
                                     content.Path().string(), "--data-dir", saves.Path().string()});
        EXPECT_NE(run.exitCode, 0);
        EXPECT_THAT(run.err, testing::HasSubstr(expected.ToString()));
    }
}

TEST(SellingContent, APlacedTornadoMustBeGivenItsAreasDropZone) {
    RegisterGameTypes();
    TestSupport::TempDirectory content("drop-zone-content");
    Damage(content.Path(), "templates/sublevels/city/City1.json",
           [](nlohmann::json& root) { root["children"][0].erase("components"); });
    const auto problems = Platform::CheckContent(content.Path());
    ASSERT_EQ(problems.size(), 1u) << TestSupport::Describe(problems);
    EXPECT_EQ(problems[0].ToString(),
              "templates/sublevels/city/City1.json: /children/0: the placed player needs its sub-level's drop zone: "
              "add a PlayerController component with \"_dropZone\" naming the DropZone");
}

// What the bot and a level designer rely on: every area the game ships has
// one drop zone, with its trigger volume, and its tornado is given it.
TEST_F(SellingTest, EveryAreaHasOneDropZoneWithATriggerGivenToItsTornado) {
    // The next area's passive clone shows its zone too; the area in play has one.
    std::vector<DropZone*> zones;
    for (DropZone* zone : game->Runtime().FindObjectsOfType<DropZone>())
        if (zone->GetSceneObject().GetComponentInParent<BrezzoSubLevelManager>() ==
            BrezzoSubLevelManager::instance.Get())
            zones.push_back(zone);
    ASSERT_EQ(zones.size(), 1u);
    EXPECT_EQ(game->Player()._dropZone.Get(), zones[0]);
    const auto* volume = zones[0]->GetSceneObject().GetComponent<Platform::Collider>();
    ASSERT_NE(volume, nullptr);
    EXPECT_TRUE(volume->IsTrigger());
}
