// Level data that once crashed the checker or the game: both now name the
// file and the place, and refuse it with exit code 1.
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDirectory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

using testing::HasSubstr;

namespace {

struct BrokenContent {
    const char* name;
    std::string build;
    std::string scene;
    // Text that must appear in the error output of both programs.
    std::string problem;
};

// Closes what it opens, so the nesting is the only thing wrong with the text. One step adds two
// levels, an object and a list.
std::string DeepChildren(std::size_t depth) {
    std::string text = R"({"objects": [)";
    for (std::size_t i = 0; i < depth; ++i) text += R"({"children": [)";
    for (std::size_t i = 0; i < depth; ++i) text += "]}";
    return text + "]}";
}

TEST(BrokenContent, TheCheckerAndTheGameReportItAlike) {
    // The columns follow from the text. The outer opening takes 13 characters and 2 levels, and a
    // child opening 14 characters and 2 levels. After 63 children that is 128 levels and 13 + 63 x
    // 14 = 895 characters, so the brace at column 896 is one level too deep. In the second case 13
    // + 14 = 27 characters precede the number, which starts at column 28.
    const std::vector<BrokenContent> cases = {
        {"children 20,000 deep", R"({"scenes": ["S"]})", DeepChildren(20000),
         "scenes/S.json: line 1, column 896: objects and lists nested deeper than 128 levels"},
        {"1e999", R"({"scenes": ["S"]})", R"({"objects": [{"position": [1e999, 0, 0]}]})",
         "scenes/S.json: line 1, column 28: malformed JSON: number overflow parsing '1e999'"},
        {"an empty build order", R"({"scenes": []})", R"({"objects": []})",
         "build.json: /scenes: the build order is empty"},
    };
    for (const BrokenContent& c : cases) {
        SCOPED_TRACE(c.name);
        const TestSupport::TempDirectory folder("broken-content");
        std::filesystem::create_directories(folder.Path() / "content" / "scenes");
        // The temporary stream closes at the end of the statement, so the file is complete before
        // either program reads it.
        std::ofstream(folder.Path() / "content" / "build.json") << c.build;
        std::ofstream(folder.Path() / "content" / "scenes" / "S.json") << c.scene;
        const std::string content = (folder.Path() / "content").string();

        const TestSupport::ProgramResult check = TestSupport::RunProgram({BREZZO_CONTENT_TOOL, "check", content});
        EXPECT_EQ(check.exitCode, 1) << check.err;
        EXPECT_THAT(check.err, HasSubstr(c.problem));
        const TestSupport::ProgramResult game =
            TestSupport::RunProgram({BREZZO_EXECUTABLE, "--headless", "--frames", "1", "--content", content,
                                     "--data-dir", (folder.Path() / "data").string()});
        EXPECT_EQ(game.exitCode, 1) << game.err;
        EXPECT_THAT(game.err, HasSubstr(c.problem));
    }
}

}  // namespace
