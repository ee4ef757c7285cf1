/*
 * Tests the layer check at three levels: the table reader, the judgement of a single text, and a
 * walk over a whole tree. Most tests build a small table from a string and pass made-up paths,
 * which need not exist because CheckIncludes looks only at names and text. One test runs the real
 * table over the project's own sources, so a forbidden include anywhere in the walked folders
 * fails it.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "tests/architecture/LayerOrder.h"

namespace {

const std::filesystem::path sourceRoot = BREZZO_SOURCE_DIR;

// If the table cannot be opened, Read sees no lines and returns an order without folders.
// CheckTree then reports each source file it finds as unlisted, so the project test fails instead
// of passing on an empty table.
LayerOrder ProjectOrder() {
    std::ifstream table(sourceRoot / "tests/architecture/layers.txt");
    return LayerOrder::Read(table);
}

LayerOrder OrderOf(const std::string& table) {
    std::istringstream in(table);
    return LayerOrder::Read(in);
}

// Writes one finding a line, as in low/X.cpp:2: "high/B.h" followed by the reason, for use in
// failure messages.
std::string Describe(const std::vector<ForbiddenInclude>& found) {
    std::string text;
    for (const ForbiddenInclude& forbidden : found)
        text += forbidden.file + ":" + std::to_string(forbidden.line) + ": \"" + forbidden.included + "\" " +
                forbidden.why + "\n";
    return text;
}

}  // namespace

// The repository itself: every include points down the order of layers.txt.
TEST(LayerOrder, NoIncludeOfTheProjectPointsUpOrIntoAnotherFoldersInternals) {
    const std::vector<ForbiddenInclude> found = CheckTree(ProjectOrder(), sourceRoot);
    EXPECT_TRUE(found.empty()) << "includes that layers.txt forbids:\n" << Describe(found);
}

TEST(LayerOrder, EachIncludeIsJudgedByTheRankOfTheFolderItNames) {
    // The comment line takes no rank, so base/low is 0, base/mid and base/side share 1, and top is
    // 2.
    const LayerOrder order = OrderOf(
        "# bottom first\n"
        "base/low\n"
        "base/mid base/side   # one rank\n"
        "top\n");
    struct Case {
        const char* file;
        const char* include;
        const char* why;  // empty: allowed
    };
    // The rows on detail/ show that its owner is the folder directly above it, not the listed one:
    // top/D.cpp may not use top/sub/detail/ although both lie in top, while base/mid/deeper/F.cpp
    // may use base/mid/detail/. The last two rows lie outside the ordered folders and are let
    // through.
    const Case cases[] = {
        {"base/mid/A.cpp", "base/mid/A.h", ""},
        {"base/mid/A.cpp", "base/low/B.h", ""},
        {"base/mid/A.cpp", "base/side/C.h", ""},
        {"base/side/C.cpp", "base/mid/A.h", ""},
        {"top/sub/D.cpp", "base/low/B.h", ""},
        {"base/mid/A.cpp", "base/mid/detail/Inner.h", ""},
        {"base/low/B.cpp", "base/mid/A.h", "points up: base/mid ranks above base/low"},
        {"base/mid/A.cpp", "top/D.h", "points up: top ranks above base/mid"},
        {"top/D.cpp", "base/low/detail/Inner.h", "reaches into the internals of base/low"},
        {"base/side/C.cpp", "base/mid/detail/Inner.h", "reaches into the internals of base/mid"},
        {"top/sub/detail/Inner.cpp", "top/sub/detail/Other.h", ""},
        {"base/mid/deeper/F.cpp", "base/mid/detail/Inner.h", ""},
        {"top/other/E.cpp", "top/sub/detail/Inner.h", "reaches into the internals of top/sub"},
        {"top/D.cpp", "top/sub/detail/Inner.h", "reaches into the internals of top/sub"},
        {"base/mid/A.cpp", "base/new/E.h", "lies in no folder of the layer order"},
        {"base/new/E.cpp", "base/low/B.h", "is included from a file in no folder of the layer order"},
        {"base/low/B.cpp", "vendor/Library.h", ""},
        {"base/low/B.cpp", "Local.h", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " includes " + c.include);
        const std::string text = "#pragma once\n\n#include <vector>\n#include \"" + std::string(c.include) + "\"\n";
        const std::vector<ForbiddenInclude> found = CheckIncludes(order, c.file, text);
        if (*c.why == '\0') {
            EXPECT_TRUE(found.empty()) << Describe(found);
        } else {
            // Has to stop on a wrong count, since the checks below read the first element.
            ASSERT_EQ(found.size(), 1u);
            EXPECT_EQ(found[0].file, c.file);
            EXPECT_EQ(found[0].line, 4);
            EXPECT_EQ(found[0].included, c.include);
            EXPECT_EQ(found[0].why, c.why);
        }
    }
}

TEST(LayerOrder, OnlyIncludeDirectivesCountAndEachIsReportedWithItsLine) {
    const LayerOrder order = OrderOf("low\nhigh\n");
    const std::string text =
        "// #include \"high/A.h\" in a comment is not an include\n"
        "  #  include \"high/B.h\"\n"
        "const char* name = \"#include \\\"high/C.h\\\"\";\n"
        "#include \"high/D.h\"  // two in one file\n";
    const std::vector<ForbiddenInclude> found = CheckIncludes(order, "low/X.cpp", text);
    ASSERT_EQ(found.size(), 2u) << Describe(found);
    EXPECT_EQ(found[0].line, 2);
    EXPECT_EQ(found[0].included, "high/B.h");
    EXPECT_EQ(found[1].line, 4);
    EXPECT_EQ(found[1].included, "high/D.h");
}

TEST(LayerOrder, ATableThatNamesAFolderTwiceOrOneInsideAnotherIsRefused) {
    // In turn: the same folder again on a later line, a child after its parent, and a parent after
    // its child.
    for (const char* table : {"a/b\nc\na/b\n", "a\na/b\n", "a/b c\na\n"}) {
        SCOPED_TRACE(table);
        EXPECT_THROW(OrderOf(table), std::invalid_argument);
    }
    // EXPECT_THROW does not look at the message, so this case catches the error itself to compare
    // the whole text.
    try {
        OrderOf("a\nb\na/c\n");
        FAIL() << "accepted a folder inside another";
    } catch (const std::invalid_argument& error) {
        EXPECT_EQ(std::string(error.what()), "line 3: \"a/c\" overlaps \"a\", listed before");
    }
}

TEST(LayerOrder, ASourceFileInAFolderTheTableDoesNotListIsReported) {
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "brezzo-layer-order-test";
    // The folder name is fixed, so a run that broke off may have left files there that would
    // change the count.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "game/listed");
    std::filesystem::create_directories(root / "game/unlisted");
    // The included header is not created: it is judged by its path alone and is never opened.
    std::ofstream(root / "game/listed/A.cpp") << "#include \"game/listed/A.h\"\n";
    std::ofstream(root / "game/unlisted/B.cpp") << "\n";
    std::ofstream(root / "game/unlisted/notes.txt") << "not source\n";
    const std::vector<ForbiddenInclude> found = CheckTree(OrderOf("game/listed\n"), root);
    // Cleans up before the assertions, because a failing ASSERT returns from the test at once.
    std::filesystem::remove_all(root);
    ASSERT_EQ(found.size(), 1u) << Describe(found);
    EXPECT_EQ(found[0].file, "game/unlisted/B.cpp");
    EXPECT_EQ(found[0].why, "lies in no folder of the layer order");
}
