/*
 * Runs the content checker on small templates and looks at the problems it returns. Check writes a
 * temporary content folder around the given template, Reports searches the result for one expected
 * problem, and Dump turns the whole list into text for a failure message. One test feeds in an
 * area with several mistakes and the other a correct one, so both missed and needless reports show
 * up.
 */
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/collection/CollectionTypes.h"
#include "platform/content/ContentLibrary.h"
#include "tests/collection/CollectionFixture.h"

namespace {

// A content folder holding one template and the assets it needs.
std::vector<Platform::ContentProblem> Check(const std::string& templateJson) {
    // Repeated on each call, because a test may be run alone and cannot count on another one
    // having registered the types.
    RegisterCollectionTypes();
    CollectionTests::TempDirectory folder;
    const auto write = [&](const std::string& path, const std::string& text) {
        // An output stream does not create folders, so the parents are made first; folders that
        // exist already are no error.
        std::filesystem::create_directories((folder.Path() / path).parent_path());
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before the checker reads it.
        std::ofstream(folder.Path() / path) << text;
    };
    write("build.json", R"({ "scenes": [] })");
    write("assets/Cref/step.json", R"({ "kind": "CrefINT", "fields": { "Id": "step" } })");
    write("assets/Cref/capacity.json", R"({ "kind": "CrefINT", "fields": { "Id": "capacity" } })");
    // The mesh exists but is empty, so a reference to it resolves and the complaint can be about
    // its vertices.
    write("assets/Meshes/Empty.json", R"({ "kind": "Mesh", "fields": { "vertices": [] } })");
    // Valid in itself: any problem reported here would break the test that expects an empty list.
    write("templates/Diamond.json", R"({ "name": "Diamond", "components": [
        { "type": "RigidBody", "id": "b" }, { "type": "SphereCollider", "id": "v", "enabled": false },
        { "type": "Diamond", "fields": { "rb": "b", "collider": "v", "sizeIndex": 1 } } ] })");
    write("templates/Area.json", templateJson);
    return Platform::CheckContent(folder.Path());
}

// The place must match exactly but the message just has to contain the words, so other wording
// around them may change. Further problems in the list do not matter.
bool Reports(const std::vector<Platform::ContentProblem>& problems, const std::string& path, const std::string& words) {
    for (const auto& problem : problems)
        if (problem.file == "templates/Area.json" && problem.path == path &&
            problem.message.find(words) != std::string::npos)
            return true;
    return false;
}

std::string Dump(const std::vector<Platform::ContentProblem>& problems) {
    std::string text;
    for (const auto& problem : problems) text += problem.ToString() + "\n";
    return text;
}

}  // namespace

// Places count from zero, so /children/1/components/2 is the Collectable of OddSize. A reference
// set to null, one left out and a mesh without vertices are each reported at the field concerned.
TEST(CollectionContentCheck, ReportsBadPropsStorageAndReferencesWithTheirPlace) {
    const auto problems = Check(R"({
      "name": "Area",
      "components": [ { "type": "CollectableManager", "fields": { "diamondTemplate": "Diamond", "progressBarStep": null } } ],
      "children": [
        { "name": "NoBody", "components": [
            { "type": "BoxCollider", "id": "v1" },
            { "type": "Collectable", "fields": { "sizeIndex": 1, "collider": "v1" } } ] },
        { "name": "OddSize", "components": [
            { "type": "RigidBody", "id": "b2" }, { "type": "BoxCollider", "id": "v2" },
            { "type": "Collectable", "fields": { "sizeIndex": 7, "rb": "b2", "collider": "v2" } } ] },
        { "name": "OddButPriced", "components": [
            { "type": "RigidBody", "id": "b3" }, { "type": "BoxCollider", "id": "v3" },
            { "type": "Collectable", "fields": { "sizeIndex": 0, "capacityValue": 2, "rb": "b3", "collider": "v3" } } ] },
        { "name": "Storage", "components": [
            { "type": "MeshFilter", "id": "mesh", "fields": { "mesh": "Meshes/Empty" } },
            { "type": "StorageController", "fields": { "meshFilter": "mesh", "capacityUpgrade": "Cref/capacity" } } ] }
      ]
    })");
    const std::string all = Dump(problems);
    EXPECT_TRUE(Reports(problems, "/components/0/fields/progressBarStep", "must be set")) << all;
    EXPECT_TRUE(Reports(problems, "/children/0/components/1/fields/rb", "must be set")) << all;
    EXPECT_TRUE(Reports(problems, "/children/1/components/2/fields/sizeIndex", "outside 1 to 3")) << all;
    // Size 0 is out of range as well, but this prop states its own capacityValue, so its size is
    // not reported.
    EXPECT_FALSE(Reports(problems, "/children/2/components/2/fields/sizeIndex", "outside")) << all;
    EXPECT_TRUE(Reports(problems, "/children/3/components/1/fields/meshFilter", "no vertices")) << all;
    EXPECT_TRUE(Reports(problems, "/children/3/components/1/fields/collectableRotator", "must be set")) << all;
}

TEST(CollectionContentCheck, AcceptsAWellMadeArea) {
    const auto problems = Check(R"({
      "name": "Area",
      "components": [ { "type": "CollectableManager", "fields": { "diamondTemplate": "Diamond", "progressBarStep": "Cref/step" } } ],
      "children": [
        { "name": "Crate", "components": [
            { "type": "RigidBody", "id": "b" }, { "type": "BoxCollider", "id": "v" },
            { "type": "Collectable", "fields": { "sizeIndex": 2, "rb": "b", "collider": "v" } } ] }
      ]
    })");
    // The whole list must be empty, which covers the helper's own assets as well as the area.
    EXPECT_TRUE(problems.empty()) << Dump(problems);
}
