/*
 * Runs the town layout on a small recipe and sub-level written as JSON text, so no data files are
 * needed. ReadRecipe turns the recipe into a checked structure; LayOut then rewrites the sub-level
 * in place, asking a lookup function for each template it needs. The first test measures the
 * finished layout and runs it a second time over its own result. The second gives both steps input
 * they must refuse, and checks that the recipe errors name the field at fault.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "tools/areagen/TownLayout.h"

namespace Brezzo::AreaGen {
namespace {

using json = nlohmann::ordered_json;

// Returns a new copy on each call, so a test can break one field without touching the others. The
// area asks for 30 + 10 + 2 = 42 props, in a square that reaches from -20 to 20 on both axes.
json RecipeFile() {
    return json::parse(R"({
      "extent": 20, "streets": [0], "streetWidth": 4, "clearing": 4, "cubeMesh": "Props/Cube",
      "themes": { "city": {
        "small": [{ "template": "props/Crate" }],
        "medium": [{ "template": "props/Barrel" }],
        "large": [{ "template": "props/Container" }],
        "streetMaterial": "Area/CityStreet", "edgeMaterial": "Area/CityEdge" } },
      "areas": [{ "file": "sublevels/city/Test", "theme": "city", "seed": 7, "small": 30, "medium": 10, "large": 2 }]
    })");
}

// The tests reach into the children by position: index 3 is Collectables, whose old prop must go,
// and index 4 is Kept. Kept stands at (-10, 10) with a child 5 behind it, which puts that child at
// (-10, 5).
json SubLevel() {
    return json::parse(R"({
      "name": "Test",
      "children": [
        { "template": "player/Tornado", "id": "player", "position": [0, 0, -4] },
        { "template": "area/Zone", "position": [10, 0, 10] },
        { "name": "Ground" },
        { "name": "Collectables", "children": [{ "template": "props/Old" }] },
        { "name": "Kept", "position": [-10, 0, 10], "children": [{ "name": "Inner", "position": [0, 0, -5] }] }
      ]
    })");
}

// A placed template with a child away from its origin (the layout must keep
// props off that child too), and the props of three sizes.
std::optional<json> Templates(const std::string& path) {
    // The zone is placed at (10, 10), so its panel ends up at (10, 4); the test measures from
    // there.
    if (path == "area/Zone") return json::parse(R"({ "children": [{ "name": "Panel", "position": [0, 0, -6] }] })");
    if (path == "props/Crate") return json::parse(R"({ "scale": [0.8, 0.8, 0.8] })");
    if (path == "props/Barrel") return json::parse(R"({ "scale": [1.4, 1.4, 1.4] })");
    if (path == "props/Container") return json::parse(R"({ "scale": [2.2, 2.2, 2.2] })");
    // Nothing is known of other paths, such as the player's template, and the layout has to cope
    // with that for an object already in the sub-level.
    return std::nullopt;
}

// Repeats the scales that Templates gives out, so the two have to change together. Whatever is
// neither crate nor barrel counts as a container.
float Scale(const json& prop) {
    return prop["template"] == "props/Crate" ? 0.8f : prop["template"] == "props/Barrel" ? 1.4f : 2.2f;
}

// Distance on the ground: elements 0 and 2 are x and z, and the height is left out.
float Distance(const json& position, float x, float z) {
    return std::hypot(position[0].get<float>() - x, position[2].get<float>() - z);
}

TEST(TownLayout, PropsFillTheSquareAndKeepClearOfTheAreasObjects) {
    const Recipe recipe = ReadRecipe(RecipeFile());
    json subLevel = SubLevel();
    LayOut(subLevel, recipe, recipe.areas.front(), Templates);

    const json& props = subLevel["children"][3]["children"];
    ASSERT_EQ(props.size(), 42u) << "the old props are replaced, not added to";
    int large = 0;
    for (const json& prop : props) {
        const json& p = prop["position"];
        EXPECT_LE(std::abs(p[0].get<float>()), 20.0f);
        EXPECT_LE(std::abs(p[2].get<float>()), 20.0f);
        // The tornado's start, the zone, the zone's panel, the kept object and its child.
        EXPECT_GE(Distance(p, 0, -4), 4.0f);
        EXPECT_GE(Distance(p, 10, 10), 4.0f);
        // Child objects are held to 0.6 of the clearing, here 2.4 instead of 4.
        EXPECT_GE(Distance(p, 10, 4), 4.0f * 0.6f);
        EXPECT_GE(Distance(p, -10, 10), 4.0f);
        EXPECT_GE(Distance(p, -10, 5), 4.0f * 0.6f);
        large += prop["template"] == "props/Container";
        // A prop's position is its middle, so it is raised by half its scale: 0.4 for a crate, 1.1
        // for a container.
        EXPECT_FLOAT_EQ(p[1].get<float>(), Scale(prop) * 0.5f) << "standing on the ground";
        for (const json& other : props) {
            // Compares addresses, to skip the prop itself and not another one with equal contents.
            if (&other == &prop) continue;
            // The room needed grows with both sizes: two crates must be 1 + 0.71 * 1.6 = 2.136
            // apart, two containers 1 + 0.71 * 4.4 = 4.124.
            EXPECT_GE(Distance(p, other["position"][0].get<float>(), other["position"][2].get<float>()),
                      1.0f + 0.71f * (Scale(prop) + Scale(other)))
                << "room to drive into each prop alone";
        }
    }
    EXPECT_EQ(large, 2);
    EXPECT_EQ(subLevel["children"][4]["name"], "Kept") << "other objects stay where they were";

    // The town: streets to see and four solid edges.
    const json& town = subLevel["children"].back();
    // The town is expected as the last child. If something else is there, the checks on its
    // children would mean nothing, so the test stops.
    ASSERT_EQ(town["name"], "Town");
    int edges = 0;
    for (const json& part : town["children"])
        if (part["name"] == "Edge") {
            ++edges;
            EXPECT_EQ(part["components"].back()["type"], "BoxCollider");
            EXPECT_FALSE(part["components"].back()["fields"].value("isTrigger", false));
        }
    EXPECT_EQ(edges, 4);

    // Running again over its own output changes nothing.
    json again = subLevel;
    // For this to hold, the same seed must give the same places, and the second run must replace
    // the props and the town of the first instead of adding to them or keeping clear of them.
    LayOut(again, recipe, recipe.areas.front(), Templates);
    EXPECT_EQ(again, subLevel);
}

TEST(TownLayout, RefusesWhatItCannotLayOut) {
    const Recipe recipe = ReadRecipe(RecipeFile());
    AreaRecipe crowded = recipe.areas.front();
    // 5000 crates at least 2.136 apart cannot fit in a square of 40 by 40, so the layout has to
    // give up with an error and not search forever.
    crowded.small = 5000;
    json subLevel = SubLevel();
    EXPECT_THROW(LayOut(subLevel, recipe, crowded, Templates), std::runtime_error);

    json noRegistry = json::parse(R"({ "name": "Empty", "children": [] })");
    EXPECT_THROW(LayOut(noRegistry, recipe, recipe.areas.front(), Templates), std::runtime_error);

    const auto noProps = [](const std::string&) { return std::optional<json>(); };
    // A fresh copy, so that this case does not depend on what the refused call above did to the
    // last one.
    subLevel = SubLevel();
    EXPECT_THROW(LayOut(subLevel, recipe, recipe.areas.front(), noProps), std::runtime_error)
        << "a recipe naming a template that is not there";

    // Each names the field at fault, as a person finds it in the file.
    const struct {
        // The place in the recipe to overwrite, as a JSON pointer; the message is only the part of
        // the error text that must appear.
        const char* pointer;
        json value;
        const char* message;
    } broken[] = {
        {"/areas/0/theme", "moon", "no theme \"moon\""},
        {"/themes/city/small", json::array(), "themes/city/small: no props"},
        {"/themes/city/medium/0", json::object(), "themes/city/medium: every prop needs a \"template\""},
        {"/areas/0/seed", "seven", "\"areas[0].seed\" must be a whole number from 0 to 4294967295, not a text"},
        {"/areas/0/small", -3, "\"areas[0].small\" must be a whole number from 0"},
        {"/areas/0/large", 2.5, "\"areas[0].large\" must be a whole number"},
        {"/areas/0/file", 12, "\"areas[0].file\" must be a text, not a number (12)"},
        {"/extent", "wide", "\"recipe.extent\" must be a number, not a text (\"wide\")"},
        {"/streets/0", true, "\"streets[0]\" must be a number, not true or false"},
        {"/themes/city/edgeMaterial", json::array(), "\"themes.city.edgeMaterial\" must be a text, not a list"},
        {"/areas", json::object(), "\"areas\" must be a list of areas"},
    };
    for (const auto& [pointer, value, message] : broken) {
        SCOPED_TRACE(pointer);
        // Each row starts from a good recipe, so the one broken field is the only possible cause
        // of the error.
        json file = RecipeFile();
        file[json::json_pointer(pointer)] = value;
        // The JSON library's own exceptions do not derive from std::runtime_error, so one that
        // slips through ReadRecipe is not caught here and fails the test.
        try {
            ReadRecipe(file);
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << error.what();
        }
    }
    json missing = RecipeFile();
    // A field that is absent gets its own message, different from that for a value of the wrong
    // type.
    missing["areas"][0].erase("theme");
    try {
        ReadRecipe(missing);
        ADD_FAILURE() << "accepted without a theme";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "\"areas[0].theme\" is missing");
    }
}

}  // namespace
}  // namespace Brezzo::AreaGen
