/*
 * Runs the content tool in-process and checks its exit codes and its output for the check,
 * describe and schema commands. A helper registers the test types, builds the argument list and
 * captures both streams as strings, so each run is independent of the console. JSON output is
 * parsed and inspected by key, while plain text is searched for fragments, which leaves the layout
 * around them free to change.
 */
#include <sstream>

#include <gtest/gtest.h>

#include "tests/content/ContentFixture.h"
#include "tools/content/ContentTool.h"

namespace ContentTest {
namespace {

struct ToolRun {
    int exitCode;
    std::string out;
    std::string err;
};

ToolRun Tool(std::vector<std::string> arguments) {
    RegisterContentTestTypes();
    // Stands in the place of the program name, which comes first in argv. It is inserted before
    // any pointers are taken, because inserting moves the strings.
    arguments.insert(arguments.begin(), "brezzo-content");
    std::vector<const char*> argv;
    // The pointers refer to the strings in arguments, which must stay unchanged until the tool
    // returns.
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    std::ostringstream out, err;
    const int code = Platform::RunContentTool(static_cast<int>(argv.size()), argv.data(), out, err);
    return {code, out.str(), err.str()};
}

TEST(ContentToolTest, CheckExitsZeroOnCleanContent) {
    const ToolRun run = Tool({"check", FixturePath("basic")});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("content OK"), std::string::npos);
}

TEST(ContentToolTest, CheckReportsEveryProblemAndExitsOne) {
    // Two faults in neighbouring components show that an unknown type does not stop the check: the
    // bad speed after it is still reported, and the total is 2.
    TempContent content(
        {{"build.json", R"({"scenes": ["S"]})"},
         {"scenes/S.json",
          R"({"objects": [{"components": [{"type": "Nope"}, {"type": "Spinner", "fields": {"speed": "x"}}]}]})"}});
    const ToolRun run = Tool({"check", content.Path().string()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("scenes/S.json: /objects/0/components/0/type: unknown component \"Nope\""),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("scenes/S.json: /objects/0/components/1/fields/speed: expected a number"), std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("2 problems"), std::string::npos) << run.err;
}

TEST(ContentToolTest, DescribeListsFieldsAttributesAndMethods) {
    const ToolRun run = Tool({"describe", "Counter", "Spinner"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("asset Counter : Asset"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Big: uint64  [label \"Big amount\"]"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("[uniqueKey \"save\"]"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("method Add(int)"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("partner: reference to Spinner"), std::string::npos) << run.out;

    const ToolRun json = Tool({"describe", "--json", "Settings"});
    const auto document = nlohmann::json::parse(json.out);
    const auto& ads = document["kinds"][0]["fields"][1];
    EXPECT_EQ(ads["name"], "ads");
    EXPECT_EQ(ads["attributes"]["drawIf"]["field"], "verbose");

    // The exit codes differ: 1 when a well-formed command names an unknown kind, 2 when the
    // command line itself is not understood.
    EXPECT_EQ(Tool({"describe", "Missing"}).exitCode, 1);
    EXPECT_EQ(Tool({"--bogus"}).exitCode, 2);
}

TEST(ContentToolTest, SchemaDescribesFilesFromTheRegisteredKinds) {
    const ToolRun scene = Tool({"schema", "scene"});
    ASSERT_EQ(scene.exitCode, 0) << scene.err;
    const auto schema = nlohmann::json::parse(scene.out);
    EXPECT_EQ(schema["required"], nlohmann::json::array({"objects"}));
    const auto& spinner = schema["$defs"]["component.Spinner"];
    EXPECT_EQ(spinner["properties"]["type"]["const"], "Spinner");
    const auto& fields = spinner["properties"]["fields"]["properties"];
    EXPECT_EQ(fields["speed"]["type"], "number");
    EXPECT_EQ(fields["weights"]["maxItems"], 3);
    // The schema of a derived component lists its base's fields directly among its own properties.
    EXPECT_EQ(schema["$defs"]["component.FastMover"]["properties"]["fields"]["properties"]["range"]["type"], "number")
        << "fields of the registered base";
    EXPECT_EQ(schema["$defs"]["record.Reward"]["properties"]["mood"]["enum"],
              nlohmann::json::array({"Calm", "Angry", "Sleepy"}));
    EXPECT_EQ(schema["$defs"]["asset.Counter"]["properties"]["fields"]["properties"]["Big"]["title"], "Big amount");
    // A template file holds a single object, so its schema refers to the same definition that
    // describes objects.
    EXPECT_EQ(nlohmann::json::parse(Tool({"schema", "template"}).out)["$ref"], "#/$defs/object");
    // The file type is part of the command's syntax, so an unknown one exits with 2, unlike an
    // unknown kind given to describe.
    EXPECT_EQ(Tool({"schema", "level"}).exitCode, 2);
}

}  // namespace
}  // namespace ContentTest
