/*
 * Feeds small area templates with bad reward settings to the content checker and expects each
 * problem at its exact JSON path. `Check` produces the problem list and `Reports` searches it.
 * Both tests also pin the total number of problems, so a complaint about the valid entries beside
 * the bad ones fails them too.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/setup/GameTypes.h"
#include "platform/content/ContentLibrary.h"
#include "tests/support/ContentChecks.h"
#include "tests/support/TempDirectory.h"

namespace {

std::vector<Platform::ContentProblem> Check(const std::string& templateJson) {
    // The templates name their components by type, so the game's types are registered before
    // anything is checked.
    RegisterGameTypes();
    return TestSupport::CheckOneTemplate(templateJson);
}

// The path must match in full, while `words` may be any part of the message. It stops at the first
// match, so a problem reported twice shows up only in the callers' size checks.
bool Reports(const std::vector<Platform::ContentProblem>& problems, const std::string& path, const std::string& words) {
    for (const auto& problem : problems)
        if (problem.file == "templates/Area.json" && problem.path == path &&
            problem.message.find(words) != std::string::npos)
            return true;
    return false;
}

TEST(RewardsContentCheck, RewardsOfAnUnknownKindOrWithBadAmountsAreReportedWithTheirPlace) {
    // Indices in the expected paths count from 0: `Button` is component 0 and `RewardAdsButton`
    // component 1 of every child.
    const auto problems = Check(R"({
      "name": "Area",
      "children": [
        { "name": "Unknown", "components": [ { "type": "Button" },
            { "type": "RewardAdsButton", "fields": { "myReward": { "myReward": "Gold" } } } ] },
        { "name": "Negative", "components": [ { "type": "Button" },
            { "type": "RewardAdsButton", "fields": { "myReward": { "myReward": "Star", "StarCount": -5 } } } ] },
        { "name": "Stopped", "components": [ { "type": "Button" },
            { "type": "RewardAdsButton", "fields": { "myReward": { "myReward": "Speed", "SpeedMultipler": 0 } } } ] },
        { "name": "Backwards", "components": [ { "type": "Button" },
            { "type": "RewardAdsButton", "fields": { "myReward": { "myReward": "Speed", "SpeedMultipler": -1.5 } } } ] },
        { "name": "Fine", "components": [ { "type": "Button" },
            { "type": "RewardAdsButton", "fields": { "myReward": { "myReward": "Speed", "SpeedMultipler": 1.5 } } } ] }
      ]
    })");
    const std::string dump = TestSupport::Describe(problems);
    // The path ends in `myReward` twice: the outer one is the button's field, the inner one the
    // kind inside that reward.
    EXPECT_TRUE(Reports(problems, "/children/0/components/1/fields/myReward/myReward", "unknown value \"Gold\""))
        << dump;
    EXPECT_TRUE(Reports(problems, "/children/1/components/1/fields/myReward/StarCount",
                        "must lie between 0 and 100000, found -5"))
        << dump;
    EXPECT_TRUE(Reports(problems, "/children/2/components/1/fields/myReward/SpeedMultipler",
                        "must lie between 0.01 and 100, found 0"))
        << dump;
    EXPECT_TRUE(Reports(problems, "/children/3/components/1/fields/myReward/SpeedMultipler",
                        "must lie between 0.01 and 100, found -1.5"))
        << dump;
    // Four bad children give one problem each. The last child's 1.5 lies between 0.01 and 100 and
    // adds none.
    EXPECT_EQ(problems.size(), 4u) << dump;
}

// A pickup the tornado cannot enter, or one that offers nothing, and a
// handler or panel missing what it works with.
TEST(RewardsContentCheck, WorldAdPickupsWithoutAVolumeOrARewardAreReportedWithTheirPlace) {
    // The list entry "fine" refers to the child with that id, so only the null in slot 1 is at
    // fault. The other bad children each lack one thing, which keeps their reports apart.
    const auto problems = Check(R"({
      "name": "Area",
      "components": [ { "type": "WorldAdHandler", "fields": { "pickups": ["fine", null] } } ],
      "children": [
        { "name": "NoVolume", "components": [
            { "type": "AdPickupWorld", "fields": { "rewardType": { "myReward": "Speed", "SpeedMultipler": 1.5 } } } ] },
        { "name": "Solid", "components": [ { "type": "BoxCollider" },
            { "type": "AdPickupWorld", "fields": { "rewardType": { "myReward": "Size" } } } ] },
        { "name": "NoReward", "components": [ { "type": "BoxCollider", "fields": { "isTrigger": true } },
            { "type": "AdPickupWorld" } ] },
        { "name": "Fine", "id": "fine", "components": [ { "type": "BoxCollider", "fields": { "isTrigger": true } },
            { "type": "AdPickupWorld", "fields": { "rewardType": { "myReward": "Star", "StarCount": 10 } } } ] },
        { "name": "Panel", "components": [ { "type": "UI_WorldAdvertisement" } ] }
      ]
    })");
    const std::string dump = TestSupport::Describe(problems);
    EXPECT_TRUE(Reports(problems, "/components/0/fields/pickups/1", "must be set")) << dump;
    // Component 0 here, because this child has no collider in front of the pickup; in the next two
    // the collider takes index 0 and the pickup moves to 1.
    EXPECT_TRUE(Reports(problems, "/children/0/components/0/fields", "no trigger volume")) << dump;
    EXPECT_TRUE(Reports(problems, "/children/1/components/1/fields", "must be a trigger")) << dump;
    EXPECT_TRUE(Reports(problems, "/children/2/components/1/fields/rewardType", "grants nothing")) << dump;
    for (const char* field : {"adPanel", "adPanelImage", "mybutton"})
        EXPECT_TRUE(Reports(problems, std::string("/children/4/components/0/fields/") + field, "must be set"))
            << field << "\n"
            << dump;
    // One null list entry, three bad pickups and three unset panel fields make 7. The `Size`
    // reward without any amount is therefore accepted, and only its solid collider is reported.
    EXPECT_EQ(problems.size(), 7u) << dump;
}

}  // namespace
