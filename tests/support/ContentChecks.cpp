/*
 * Builds a minimal content folder around one template, runs the content check on it and turns the
 * problems found into text.
 */
#include "tests/support/ContentChecks.h"

#include <filesystem>
#include <fstream>

#include "tests/support/TempDirectory.h"

namespace TestSupport {

// Each problem starts with a line break, so the list can follow a message directly; no problems
// give an empty string.
std::string Describe(const std::vector<Platform::ContentProblem>& problems) {
    std::string text;
    for (const auto& problem : problems) text += "\n  " + problem.ToString();
    return text;
}

std::vector<Platform::ContentProblem> CheckOneTemplate(const std::string& templateJson) {
    const TempDirectory folder("one-template");
    const auto write = [&](const std::string& path, const std::string& text) {
        // ofstream creates files but no folders.
        std::filesystem::create_directories((folder.Path() / path).parent_path());
        std::ofstream(folder.Path() / path) << text;
    };
    write("build.json", R"({ "scenes": [] })");
    write("templates/Area.json", templateJson);
    return Platform::CheckContent(folder.Path());
}

}  // namespace TestSupport
