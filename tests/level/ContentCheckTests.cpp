/*
 * Runs the content checker on folders that must pass, then on copies that are each damaged in one
 * place. A damage case copies a whole folder, edits one parsed JSON file through a callback,
 * writes it back and looks for one exact problem in the checker's result. The first test also
 * covers the folders that the second one copies, so it shows that they report nothing before the
 * damage.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/content/ContentLibrary.h"
#include "tests/level/GameRun.h"
#include "tests/support/ContentChecks.h"

using namespace LevelTests;

namespace {

// A missing or malformed file makes the parser throw, so a mistyped name in a case fails the test
// instead of yielding an empty document.
nlohmann::json ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}

// The temporary stream closes at the end of the statement, so the file is complete before the
// checker opens it.
void WriteJson(const std::filesystem::path& file, const nlohmann::json& document) {
    std::ofstream(file) << document.dump(2);
}

}  // namespace

TEST(LevelContent, TheGameContentAndTheFixturesPassTheCheck) {
    RegisterTestTypes();
    for (const auto& folder : {GameContent(), Fixture("levels"), Fixture("themes")}) {
        SCOPED_TRACE(folder.string());
        const auto problems = Platform::CheckContent(folder);
        EXPECT_TRUE(problems.empty()) << TestSupport::Describe(problems);
    }
}

// Level data that the game would index past is refused before it starts,
// with the file, the place in it and what is wrong.
TEST(LevelContent, TheCheckRefusesLevelDataTheGameWouldIndexPast) {
    // The damage callback edits the whole parsed document in place. The expected problem may name
    // a file other than the edited one: the active theme index is changed in an asset but reported
    // at the template field that refers to it.
    struct Case {
        std::string name;
        std::filesystem::path folder;
        std::string file;  // below the folder
        std::function<void(nlohmann::json&)> damage;
        Platform::ContentProblem expected;
    };
    // With this prefix, the empty theme is expected at /components/0/fields/THEMES/1/subLevels,
    // the same path its callback walks, with indexes counted from 0.
    const std::string level = "/components/0/fields";
    // Erasing by name drops a field, while erasing by number drops a list entry by position:
    // erase(5) takes the sixth loader entry, so reordering that list in the fixture would change
    // which counter is missing. The theme index case uses 2 because two themes have the indexes 0
    // and 1, making 2 the first value outside.
    const std::vector<Case> cases = {
        {"no level templates",
         Fixture("themes"),
         "scenes/Game.json",
         [](nlohmann::json& scene) {
             // The key stays with an empty list, which is a different case from a field that is
             // absent.
             scene["objects"][0]["components"][0]["fields"]["Levels"] = nlohmann::json::array();
         },
         {"scenes/Game.json", "/objects/0/components/0/fields/Levels", "the game needs at least one level template"}},
        {"an empty theme",
         Fixture("themes"),
         "templates/Level.json",
         [&](nlohmann::json& root) {
             root["components"][0]["fields"]["THEMES"][1]["subLevels"] = nlohmann::json::array();
         },
         {"templates/Level.json", level + "/THEMES/1/subLevels", "a theme needs at least one sub-level template"}},
        {"no themes",
         Fixture("themes"),
         "templates/Level.json",
         [](nlohmann::json& root) { root["components"][0]["fields"]["THEMES"] = nlohmann::json::array(); },
         {"templates/Level.json", level + "/THEMES", "the level needs at least one theme"}},
        {"an active theme index outside the list",
         Fixture("themes"),
         "assets/Cref/ActiveThemeIndex.json",
         [](nlohmann::json& asset) { asset["fields"]["_defValue"] = 2; },
         {"templates/Level.json", level + "/ActiveThemeIndex",
          "the default active theme index 2 (of \"ActiveThemeIndex\") is outside the 2 themes"}},
        {"a sub-level without its anchor",
         Fixture("themes"),
         "templates/beach/Beach1.json",
         [](nlohmann::json& root) { root["components"][0]["fields"].erase("nextLevelToSpawn"); },
         {"templates/beach/Beach1.json", "/components/0/fields/nextLevelToSpawn",
          "must be set: the anchor for the passive clone of the next sub-level"}},
        {"no registry",
         Fixture("themes"),
         "scenes/Game.json",
         [](nlohmann::json& scene) { scene["objects"][0]["components"][0]["fields"].erase("_crefBrain"); },
         {"scenes/Game.json", "/objects/0/components/0/fields/_crefBrain", "must be set"}},
        {"a theme's counter left out of the level's loader",
         Fixture("themes"),
         "templates/Level.json",
         [](nlohmann::json& root) { root["components"][1]["fields"]["crefs"].erase(5); },
         {"templates/Level.json", "/components/1/fields/crefs",
          "the loader does not list \"Cref/BeachThemeLevelIndex\" (theme 1's themeActiveLevelIndexCref), so that "
          "progress would not survive a restart"}},
        {"the level index left out of the start-up loader",
         Fixture("themes"),
         "scenes/Game.json",
         [](nlohmann::json& scene) { scene["objects"][0]["components"][1]["fields"]["crefs"].erase(0); },
         {"scenes/Game.json", "/objects/0/components/1/fields/crefs",
          "the loader does not list \"Cref/currentLevelIndex\" (currentLevelIndex), so that progress would not "
          "survive a restart"}},
        {"the logo last in the build order",
         GameContent(),
         "build.json",
         [](nlohmann::json& build) {
             // Two plain strings in braces become a JSON array here, so Logo ends up with no scene
             // after it.
             build["scenes"] = {"Game", "Logo"};
         },
         {"scenes/Logo.json", "/objects/1",
          "a LogoSceneManager hands over to the next scene of the build order, but \"Logo\" is the last one in "
          "build.json"}},
    };
    RegisterTestTypes();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new directory for each case keeps one damage from leaking into the next, and the
        // fixture itself stays unchanged.
        TempDirectory content;
        // Without the recursive option, the files in subfolders such as scenes and templates would
        // not be copied.
        std::filesystem::copy(c.folder, content.Path(), std::filesystem::copy_options::recursive);
        nlohmann::json document = ReadJson(content.Path() / c.file);
        c.damage(document);
        WriteJson(content.Path() / c.file, document);

        const auto problems = Platform::CheckContent(content.Path());
        // The expected problem only has to be among those found, since one damage may cause
        // further reports.
        EXPECT_NE(std::find(problems.begin(), problems.end(), c.expected), problems.end())
            << "expected " << c.expected.ToString() << "; found:" << TestSupport::Describe(problems);
    }
}
