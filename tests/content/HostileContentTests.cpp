// Content that a slip of a generator or a hostile edit produces: the checker
// and the game report it as problems naming file and place, and never crash.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "tests/content/ContentFixture.h"

using namespace Platform;
using testing::HasSubstr;

namespace ContentTest {
namespace {

// Names one scene, S, so a case needs to supply only the files that it breaks.
const char* const kBuild = R"({"scenes": ["S"]})";

// Puts each problem on its own line, so a failed count shows what was reported instead of the
// expected one.
std::string Listed(const std::vector<ContentProblem>& problems) {
    std::string text;
    for (const ContentProblem& problem : problems) text += "\n  " + problem.ToString();
    return text;
}

// An object with `depth` levels of children below it.
std::string NestedChildren(std::size_t depth) {
    // Builds the text with loops, so making a deep case needs no recursion here. Each level adds
    // an object and a list, which is two levels of JSON nesting: a depth of 2 gives {"children":
    // [{"children": [{}]}]}.
    std::string text;
    for (std::size_t i = 0; i < depth; ++i) text += R"({"children": [)";
    text += "{}";
    for (std::size_t i = 0; i < depth; ++i) text += "]}";
    return text;
}

// An empty expected text marks the case whose files are generated in the loop and whose message is
// matched only in part.
struct HostileCase {
    const char* name;
    std::map<std::string, std::string> files;  // added to a valid build order and scene
    std::string expected;                      // the whole of the one problem, as the checker prints it
};

TEST(HostileContent, EachFaultIsOneProblemNamingFileAndPlace) {
    RegisterContentTestTypes();
    std::map<std::string, std::string> manyUses;
    std::string objects;
    // The separator goes before every entry but the first, which keeps the list valid JSON.
    for (int i = 0; i < 48; ++i) objects += std::string(i ? ", " : "") + R"({"template": "broken"})";
    // The columns follow from the text. In the nested case the opening takes 13 characters and 2
    // levels, and each child adds 14 characters and 2 levels, so 63 children reach level 128 at
    // column 895 and the next brace, at 896, is one too deep. In the second case, column 17 is
    // where 1e999 begins. The broken template is 9 characters long, so its end is met at column
    // 10.
    const std::vector<HostileCase> cases = {
        {"children nested 20,000 deep",
         {{"scenes/S.json", R"({"objects": [)" + NestedChildren(20000) + "]}"}},
         "scenes/S.json: line 1, column 896: objects and lists nested deeper than 128 levels"},
        {"a number too large for a double",
         {{"scenes/S.json", "{\"objects\": [\n  {\"position\": [1e999, 0, 0]}]}"}},
         "scenes/S.json: line 2, column 17: malformed JSON: number overflow parsing '1e999'"},
        {"one malformed template placed 48 times",
         {{"scenes/S.json", R"({"objects": [)" + objects + "]}"}, {"templates/broken.json", R"({"name": )"}},
         "templates/broken.json: line 1, column 10: malformed JSON: syntax error while parsing value - unexpected "
         "end of input; expected '[', '{', or a literal"},
        {"templates placed inside each other 60 deep", {}, ""},
    };
    // Copied, because the template case adds files to its own entry and the list is const.
    for (HostileCase c : cases) {
        SCOPED_TRACE(c.name);
        if (c.expected.empty()) {
            // Each file is shallow; the tree they make together is not.
            for (int i = 0; i < 60; ++i)
                c.files["templates/t" + std::to_string(i) + ".json"] =
                    R"({"children": [{"template": "t)" + std::to_string(i + 1) + R"("}]})";
            // Ends the chain: t0 places t1 and so on up to t59, which places t60, so no template
            // is missing and none contains itself.
            c.files["templates/t60.json"] = "{}";
            c.files["scenes/S.json"] = R"({"objects": [{"template": "t0"}]})";
        }
        std::map<std::string, std::string> files = {{"build.json", kBuild}, {"scenes/S.json", R"({"objects": []})"}};
        // Assignment replaces the default scene when a case brings its own file of that name;
        // insert would keep the default.
        for (const auto& [name, text] : c.files) files[name] = text;
        TempContent content(files);
        const std::vector<ContentProblem> problems = CheckPlayableContent(content.Path());
        // An assertion rather than an expectation, since the lines below read the first problem
        // and there may be none.
        ASSERT_EQ(problems.size(), 1u) << Listed(problems);
        if (c.expected.empty())
            EXPECT_THAT(problems[0].message, HasSubstr("objects nested deeper than 100 levels"));
        else
            EXPECT_EQ(problems[0].ToString(), c.expected);
    }
}

// A template that is no file, placed many times: one problem naming it and
// what it is, not one "missing" per placement.
TEST(HostileContent, ATemplateThatIsNoFileIsOneProblemSayingWhatItIs) {
    RegisterContentTestTypes();
    std::string objects;
    for (int i = 0; i < 19; ++i) objects += std::string(i ? ", " : "") + R"({"template": "odd"})";
    // The lambdas capture nothing, so they convert to plain function pointers. ASSERT_EQ inside
    // one leaves only that lambda, not the test.
    const struct {
        const char* what;
        void (*make)(const std::filesystem::path& at);
        const char* expected;
    } cases[] = {
        {"a folder", [](const std::filesystem::path& at) { std::filesystem::create_directories(at); },
         "templates/odd.json: cannot be read: it is not a regular file (a folder)"},
        {"a FIFO", [](const std::filesystem::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0644), 0); },
         "templates/odd.json: cannot be read: it is not a regular file (a FIFO)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempContent content({{"build.json", kBuild}, {"scenes/S.json", R"({"objects": [)" + objects + "]}"}});
        // No file of this content lies in templates, so the folder does not exist yet, and mkfifo
        // does not create parent folders. Opening a FIFO for reading normally waits for a writer,
        // so a reader that did not look at the file's type first could hang here.
        std::filesystem::create_directories(content.Path() / "templates");
        c.make(content.Path() / "templates" / "odd.json");
        const std::vector<ContentProblem> problems = CheckPlayableContent(content.Path());
        ASSERT_EQ(problems.size(), 1u) << Listed(problems);
        EXPECT_EQ(problems[0].ToString(), c.expected);
    }
}

TEST(HostileContent, AnEmptyBuildOrderIsRefusedAsTheGameRefusesIt) {
    RegisterContentTestTypes();
    // The scene file is valid, which leaves the empty list as the only fault.
    TempContent content({{"build.json", R"({"scenes": []})"}, {"scenes/S.json", R"({"objects": []})"}});
    const std::vector<ContentProblem> problems = CheckPlayableContent(content.Path());
    ASSERT_EQ(problems.size(), 1u) << Listed(problems);
    EXPECT_EQ(problems[0].ToString(),
              "build.json: /scenes: the build order is empty: the game starts with its first scene");
}

TEST(HostileContent, AFileFarLargerThanContentIsRefusedUnread) {
    RegisterContentTestTypes();
    TempContent content({{"build.json", kBuild}, {"scenes/S.json", R"({"objects": []})"}});
    {
        // The inner scope closes the stream, so the file has its full length on disk before the
        // check runs.
        std::ofstream huge(content.Path() / "scenes" / "Huge.json");
        huge << R"({"objects": [])";
        // Seeking to the limit and writing one character makes the file 16777216 + 1 bytes long
        // without writing the bytes between. That gap reads as zeros, which is not valid JSON, so
        // parsing the file would give a different message from the size refusal expected here.
        huge.seekp(static_cast<std::streamoff>(LargestContentFile));
        huge << "}";
    }
    const std::vector<ContentProblem> problems = CheckPlayableContent(content.Path());
    ASSERT_EQ(problems.size(), 1u) << Listed(problems);
    EXPECT_EQ(problems[0].ToString(),
              "scenes/Huge.json: cannot be read: it is 16777217 bytes long, more than the 16777216 bytes allowed");
}

}  // namespace
}  // namespace ContentTest
