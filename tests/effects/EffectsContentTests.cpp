/*
 * Runs one deliberately miswired template through the content checker and compares what it reports
 * with a fixed table. The template travels as JSON text through a small helper and comes back as a
 * list of problems, each holding a file, a path into the JSON and a message. The comparison works
 * in both directions: each table row needs a matching problem, and the two totals must agree, so a
 * missing report and a surplus one both fail. Paths count children and components from zero, which
 * ties the order of the template's entries to the table.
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

// Registration comes before the check because the template refers to the game's components by type
// name.
std::vector<Platform::ContentProblem> Check(const std::string& templateJson) {
    RegisterGameTypes();
    return TestSupport::CheckOneTemplate(templateJson);
}

}  // namespace

// Obstacles without their object or markers, one moving its own marker and
// one with impossible timings; side movers without a model or a road; test
// panels whose buttons name methods the panels lack, or that miss their
// text or variable. Each is named with its file and place; the well-formed
// ones are not.
TEST(EffectsContentCheck, BadlyWiredEffectsAreReportedWithTheirPlace) {
    // New cases belong at the end of the children, or the table's indices must be shifted with
    // them. BackRoad borrows the id "car" from its sibling NoRoad, so that its width of -3 is its
    // only mistake.
    const auto problems = Check(R"({
      "name": "Area",
      "children": [
        { "name": "Bare", "components": [ { "type": "ObstacleMover" } ] },
        { "name": "OwnMarker", "id": "own", "components": [
            { "type": "ObstacleMover", "fields": { "MovingObstacle": "own", "PointA": "own", "PointB": "b" } } ],
          "children": [ { "name": "B", "id": "b" } ] },
        { "name": "Timings", "components": [
            { "type": "ObstacleMover", "fields": { "MovingObstacle": "c", "PointA": "a", "PointB": "b",
              "MotionTime": -1, "ShakeRot_Amount": 2, "Point_B_StayDelay": -0.5 } } ],
          "children": [ { "name": "A", "id": "a" }, { "name": "C", "id": "c" } ] },
        { "name": "NoRoad", "id": "car", "components": [ { "type": "SideMover", "fields": { "model": "car", "_roadWidth": 0 } } ] },
        { "name": "BackRoad", "components": [ { "type": "SideMover", "fields": { "model": "car", "_roadWidth": -3 } } ] },
        { "name": "NoModel", "components": [ { "type": "SideMover" } ] },
        { "name": "AdPanel", "id": "adTest", "components": [ { "type": "VimsyAdTestScript" } ],
          "children": [
            { "name": "Typo", "components": [ { "type": "Image" },
                { "type": "Button", "fields": { "onClick": [ { "target": "adTest", "method": "_ShowInterstitial" } ] } } ] },
            { "name": "Fine", "components": [ { "type": "Image" },
                { "type": "Button", "fields": { "onClick": [ { "target": "adTest", "method": "_ShowIS" } ] } } ] }
          ] },
        { "name": "SmallPanel", "id": "tester", "components": [ { "type": "AdsTester" } ],
          "children": [
            { "name": "Wrong", "components": [ { "type": "Image" },
                { "type": "Button", "fields": { "onClick": [ { "target": "tester", "component": "AdsTester", "method": "ShowRewardedAd" } ] } } ] }
          ] },
        { "name": "VariablePanel", "components": [ { "type": "CrefTester" } ] },
        { "name": "Good", "id": "good", "components": [
            { "type": "ObstacleMover", "fields": { "MovingObstacle": "goodBody", "PointA": "goodA", "PointB": "goodB" } },
            { "type": "SideMover", "fields": { "model": "goodBody", "_roadWidth": 2.5 } } ],
          "children": [ { "name": "A", "id": "goodA" }, { "name": "B", "id": "goodB" }, { "name": "Body", "id": "goodBody" } ] }
      ]
    })");
    const std::string dump = TestSupport::Describe(problems);
    // The path is compared whole, while the words need only occur somewhere in the message.
    struct Expected {
        const char* path;
        const char* words;
    };
    // For example, /children/3/components/0 leads to the fourth child, NoRoad, and its first
    // component, the SideMover with a width of 0.
    const Expected expected[] = {
        {"/children/0/components/0/fields/MovingObstacle", "must be set"},
        {"/children/0/components/0/fields/PointA", "must be set"},
        {"/children/0/components/0/fields/PointB", "must be set"},
        {"/children/1/components/0/fields/MovingObstacle", "is one of its own markers"},
        {"/children/2/components/0/fields/MotionTime", ""},
        {"/children/2/components/0/fields/ShakeRot_Amount", ""},
        {"/children/2/components/0/fields/Point_B_StayDelay", ""},
        {"/children/3/components/0/fields/_roadWidth", "must be a number above 0, found 0"},
        {"/children/4/components/0/fields/_roadWidth", "must be a number above 0, found -3"},
        {"/children/5/components/0/fields/model", "must be set"},
        {"/children/6/children/0/components/1/fields/onClick/0/method", "unknown method \"_ShowInterstitial\""},
        {"/children/7/children/0/components/1/fields/onClick/0/method", "\"ShowRewardedAd\""},
        {"/children/8/components/0/fields/text", "must be set"},
        {"/children/8/components/0/fields/rndVal", "must be set"},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.path);
        bool found = false;
        // A match is kept once found, since later problems that differ cannot clear it.
        for (const auto& problem : problems)
            found = found || (problem.file == "templates/Area.json" && problem.path == e.path &&
                              problem.message.find(e.words) != std::string::npos);
        EXPECT_TRUE(found) << dump;
    }
    // No two rows share a path, so one problem cannot satisfy two of them; with equal totals the
    // pairing is one to one. A report against Good or the Fine button would show up here as a
    // surplus.
    EXPECT_EQ(problems.size(), std::size(expected)) << dump;
}
