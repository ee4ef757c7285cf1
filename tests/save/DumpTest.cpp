/*
 * Runs the save tool's dump command in process and checks its exit code, the JSON on the output
 * stream and the message on the error stream. The input bytes come from the Writer where an
 * ordinary record will do, and from a StreamBuilder where the stream needs cycles or extreme array
 * lengths. The fixture puts them into a file, and Run hands its path to the tool like a command
 * line. Exit code 0 goes with a printed dump, 1 with a file that could not be dumped, 2 with a
 * wrong command line.
 */
#include "tests/nrbf/StreamBuilder.h"

#include "tools/save/SaveTool.h"

#include "platform/nrbf/Writer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

using namespace Platform::Nrbf;
using nlohmann::json;
using testing::HasSubstr;

namespace {

class SaveToolDump : public testing::Test {
protected:
    void SetUp() override {
        // The test's name keeps tests apart that run at the same time, and clearing the folder
        // first removes what an aborted run left behind.
        _folder = std::filesystem::path(testing::TempDir()) /
                  ("save_tool_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(_folder);
        std::filesystem::create_directories(_folder);
    }
    void TearDown() override { std::filesystem::remove_all(_folder); }

    // Each call overwrites the same file.sav, so a test has to finish with one content before it
    // writes the next. The unnamed ofstream closes at the end of its statement, so the bytes are
    // written out before the path is returned.
    std::string WriteFile(const std::vector<std::uint8_t>& bytes) {
        const auto path = _folder / "file.sav";
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path.string();
    }

    // The tool finds a program name in argv[0], as it would from a shell. Both streams are emptied
    // first, so they hold the text of the latest run alone.
    int Run(std::initializer_list<const char*> arguments) {
        std::vector<const char*> argv = {"brezzo-save"};
        argv.insert(argv.end(), arguments);
        _out.str("");
        _err.str("");
        return SaveTool::Run(static_cast<int>(argv.size()), argv.data(), _out, _err);
    }

    std::filesystem::path _folder;
    std::ostringstream _out;
    std::ostringstream _err;
};

}  // namespace

TEST_F(SaveToolDump, PrintsTheRootObjectWithExactNumbers) {
    // The numbers are ones that lose digits on a detour through another type: the largest unsigned
    // 64-bit value does not fit a double, and 0.1f widened to double reads 0.10000000149. The
    // string is split before its last letter because a hex escape takes in every hex digit that
    // follows, so the e would become part of it.
    const ClassRecord record{
        "Nolvo.Cref.Sample",
        "Brezzo, Version=0.1.0.0",
        {
            {"u", Primitive(std::numeric_limits<std::uint64_t>::max())},
            {"l", Primitive(std::numeric_limits<std::int64_t>::min())},
            {"f", Primitive(0.1f)},
            {"d", Primitive(0.1)},
            {"tiny", Primitive(std::numeric_limits<float>::denorm_min())},
            {"nan", Primitive(std::numeric_limits<double>::quiet_NaN())},
            {"inf", Primitive(-std::numeric_limits<float>::infinity())},
            {"b", Primitive(true)},
            {"c", Primitive(U'\u00e9')},
            {"s", std::string("Gr\xc3\xbc\xc3\x9f"
                              "e")},
            {"none", std::nullopt},
        },
    };
    const std::string file = WriteFile(Writer::Write(record));
    ASSERT_EQ(Run({"dump", file.c_str()}), 0) << _err.str();

    // The number texts themselves matter, not only what they parse to.
    const std::string text = _out.str();
    EXPECT_THAT(text, HasSubstr("\"u\": 18446744073709551615"));
    EXPECT_THAT(text, HasSubstr("\"l\": -9223372036854775808"));
    // The comma ends the number: without it 0.10000000149 would match as well. The same goes for
    // the smallest float below, whose shortest text is 1e-45.
    EXPECT_THAT(text, HasSubstr("\"f\": 0.1,"));
    EXPECT_THAT(text, HasSubstr("\"tiny\": 1e-45,"));

    // JSON has no NaN or infinity, so they are expected as strings. The comparison is exact, so an
    // id here would fail it: nothing refers back to this object, unlike those in the next test.
    const json expected = {
        {"class", "Nolvo.Cref.Sample"},
        {"library", "Brezzo, Version=0.1.0.0"},
        {"members", json::object({
                        {"u", std::numeric_limits<std::uint64_t>::max()},
                        {"l", std::numeric_limits<std::int64_t>::min()},
                        {"f", 0.1},
                        {"d", 0.1},
                        {"tiny", 1e-45},
                        {"nan", "NaN"},
                        {"inf", "-Infinity"},
                        {"b", true},
                        {"c", "\xc3\xa9"},
                        {"s",
                         "Gr\xc3\xbc\xc3\x9f"
                         "e"},
                        {"none", nullptr},
                    })},
    };
    EXPECT_EQ(json::parse(text), expected);
    // Members keep the stream's order.
    const auto ordered = nlohmann::ordered_json::parse(text)["members"];
    // A plain json object sorts its keys, so the comparison above cannot see the order;
    // ordered_json can.
    std::vector<std::string> names;
    for (const auto& [name, value] : ordered.items()) {
        names.push_back(name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"u", "l", "f", "d", "tiny", "nan", "inf", "b", "c", "s", "none"}));
}

TEST_F(SaveToolDump, SharedAndCyclicObjectsAreWrittenOnce) {
    StreamBuilder s;
    s.Header(1);
    // The member self points back at the object being written, while grid and again share object
    // 2, whose record follows later. The first use of object 2 is written out with its id, the
    // second becomes a ref.
    s.U8(2).ClassInfo(1, "System.Node", {"self", "grid", "again"}).Reference(1).Reference(2).Reference(2);
    // Object 2 is a two-dimensional array with lengths 2 and 1, so its values 1 and 2 come out as
    // the rows [1] and [2].
    s.U8(7).I32(2).U8(2).I32(2).I32(2).I32(1).U8(0).U8(8).I32(1).I32(2);
    s.End();
    const std::string file = WriteFile(s.Get());
    ASSERT_EQ(Run({"dump", file.c_str()}), 0) << _err.str();
    const json expected = {
        {"id", 1},
        {"class", "System.Node"},
        {"library", nullptr},
        {"members",
         {{"self", {{"ref", 1}}},
          {"grid", {{"id", 2}, {"elements", json::array({json::array({1}), json::array({2})})}}},
          {"again", {{"ref", 2}}}}},
    };
    EXPECT_EQ(json::parse(_out.str()), expected);
}

TEST_F(SaveToolDump, DamagedMissingAndForeignFilesFailNamingTheFile) {
    auto record = Writer::Write(ClassRecord{"T", "L", {{"ID", std::string("x")}}});
    // Three bytes short, the stream begins well and breaks off near its end. The empty output
    // checked below shows that no partial dump gets out.
    record.resize(record.size() - 3);
    const std::string damaged = WriteFile(record);
    EXPECT_EQ(Run({"dump", damaged.c_str()}), 1);
    EXPECT_THAT(_err.str(), HasSubstr(damaged + ": not a readable save stream, at byte offset"));
    EXPECT_EQ(_out.str(), "");

    const std::string foreign = WriteFile({'h', 'e', 'l', 'l', 'o'});
    EXPECT_EQ(Run({"dump", foreign.c_str()}), 1);
    EXPECT_THAT(_err.str(), HasSubstr("not an MS-NRBF stream"));

    const std::string missing = (_folder / "missing.sav").string();
    EXPECT_EQ(Run({"dump", missing.c_str()}), 1);
    EXPECT_THAT(_err.str(), HasSubstr(missing + ": it cannot be opened: No such file or directory"));

    // A FIFO would block a plain open until a writer came.
    const std::string fifo = (_folder / "fifo.sav").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    EXPECT_EQ(Run({"dump", fifo.c_str()}), 1);
    EXPECT_THAT(_err.str(), HasSubstr(fifo + ": it is not a regular file (a FIFO)"));

    EXPECT_EQ(Run({"dump"}), 2);
    EXPECT_EQ(Run({"frobnicate"}), 2);
}

// 58 bytes that declare a grid of two billion empty rows: the dump stops at
// its size limit instead of writing gigabytes.
TEST_F(SaveToolDump, AnArrayOfEmptyRowsIsBounded) {
    StreamBuilder s;
    s.Header(1);
    // With lengths 2147483647 and 0 the array has no elements, so the stream carries no data for
    // them and a limit on elements would not notice it. Yet each row prints at least the two
    // characters [], over 4 GB in all.
    s.U8(7).I32(1).U8(2).I32(2).I32(std::numeric_limits<std::int32_t>::max()).I32(0).U8(0).U8(8);
    s.End();
    const std::string file = WriteFile(s.Get());
    EXPECT_EQ(Run({"dump", file.c_str()}), 1);
    EXPECT_THAT(_err.str(), HasSubstr(file + ": the dump would exceed 64 MiB"));
    EXPECT_EQ(_out.str(), "");
}
