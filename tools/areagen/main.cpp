/*
 * Brings the generated parts of each area's sub-level file in line with a recipe, or with --check
 * only tells which files differ. The areas are taken in turn: read, laid out in memory and turned
 * to text, which is compared with the file on disk, and only a difference leads to a write or a
 * complaint. An error stops the run at once, so areas handled before it stay written. The exit
 * code is 2 for a bad command line and 1 for an error or a stale file.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include <CLI/CLI.hpp>

#include "platform/runtime/Installation.h"
#include "tools/areagen/TownLayout.h"
#include "tools/areagen/detail/JsonText.h"

namespace {

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

// Part of the compared text: changing a word here makes each area's file differ until the tool is
// run again.
constexpr const char* header =
    "// The props under \"Collectables\" and the \"Town\" object are made by brezzo-areagen\n"
    "// from tools/areagen/areas.json: change the recipe and run it again rather than\n"
    "// editing them here. Everything else in this file is kept as it stands.\n";

std::string ReadText(const fs::path& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error(path.string() + ": cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The last argument lets the parser skip // comments, without which the tool could not read back
// files that begin with its own header. They are not kept in the parsed value, so main puts the
// header in front again.
json ReadJson(const fs::path& path) {
    try {
        return json::parse(ReadText(path), nullptr, true, true);
    } catch (const json::parse_error& error) {
        throw std::runtime_error(path.string() + ": " + error.what());
    }
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Lays out the props, streets and edges of the game's areas from a recipe."};
    std::string contentDir = BREZZO_CONTENT_DIR;
    std::string recipePath = BREZZO_AREA_RECIPE;
    bool check = false;
    cli.add_option("--content", contentDir,
                   "The level data folder whose areas are rewritten (default: the source tree's own, where the "
                   "areas are committed)")
        ->capture_default_str()
        ->check(CLI::ExistingDirectory);
    cli.add_option("--recipe", recipePath, "The recipe of the areas")->capture_default_str()->check(CLI::ExistingFile);
    cli.add_flag("--check", check, "Write nothing; exit 1 when a file differs from what the recipe makes");
    cli.set_version_flag("--version", std::string("brezzo-areagen ") + Platform::Installation::Version());
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // CLI11 reports --help and --version as parse errors too, with exit code 0.
        return cli.exit(error) == 0 ? EXIT_SUCCESS : 2;
    }
    try {
        // A lambda called on the spot, so that recipe can be const and its errors still carry the
        // recipe's path.
        const Brezzo::AreaGen::Recipe recipe = [&] {
            try {
                return Brezzo::AreaGen::ReadRecipe(ReadJson(recipePath));
            } catch (const std::exception& error) {
                throw std::runtime_error(recipePath + ": " + error.what());
            }
        }();
        const fs::path templates = fs::path(contentDir) / "templates";
        const auto readTemplate = [&](const std::string& path) -> std::optional<json> {
            const fs::path file = templates / (path + ".json");
            // An absent template is an answer for LayOut to handle; one that exists but does not
            // parse still throws.
            if (!fs::is_regular_file(file)) return std::nullopt;
            return ReadJson(file);
        };
        int stale = 0;
        for (const Brezzo::AreaGen::AreaRecipe& area : recipe.areas) {
            const fs::path file = templates / (area.file + ".json");
            json subLevel = ReadJson(file);
            try {
                Brezzo::AreaGen::LayOut(subLevel, recipe, area, readTemplate);
            } catch (const json::exception& error) {
                throw std::runtime_error(file.string() + ": a field is not of the kind the layout reads (" +
                                         error.what() + ")");
            }
            const std::string text = header + Brezzo::AreaGen::ToText(subLevel);
            if (ReadText(file) == text) continue;
            // Counting and going on lets one check name all the stale files.
            if (check) {
                std::cerr << file.string() << ": differs from what " << recipePath << " makes\n";
                ++stale;
                continue;
            }
            std::ofstream(file) << text;
            std::cout << "wrote " << file.string() << '\n';
        }
        if (stale) {
            std::cerr << "run brezzo-areagen to bring them up to date\n";
            return EXIT_FAILURE;
        }
        if (check)
            std::cout << "brezzo-areagen: the props and streets of all " << recipe.areas.size() << " areas in "
                      << templates.string() << " are what " << recipePath << " makes\n";
    } catch (const std::exception& error) {
        std::cerr << "brezzo-areagen: " << error.what() << '\n';
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
