/*
 * Feeds broken content to the library and checks what it reports. Most faults are in one table,
 * where each entry names the files to write and the file, path and message expected back; a single
 * loop writes them to a temporary folder and runs the check. The remaining tests cover a valid
 * template variant, several faults in one file, broken content met at run time, validators over
 * the whole set and checking without a Runtime. The test kinds must be registered before any
 * content is read.
 */
#include <gtest/gtest.h>

#include "platform/content/Instantiate.h"
#include "tests/content/ContentFixture.h"

using namespace Platform;

namespace ContentTest {
namespace {

// The build order used by most cases: a single scene, S, which the file scenes/S.json has to
// supply.
const char* const kBuild = R"({"scenes": ["S"]})";

// Wraps the given JSON object as the fields of a Spinner on a single scene object. Its id "a" lets
// an event or reference in those fields point back at the object itself.
std::string SceneWith(const std::string& fields) {
    return R"({"objects": [{"name": "A", "id": "a", "components": [{"type": "Spinner", "fields": )" + fields + "}]}]}";
}

// The same for a Plain. The component sits at the same place as in SceneWith, so the paths of its
// fields begin alike.
std::string PlainWith(const std::string& fields) {
    return R"({"objects": [{"name": "A", "components": [{"type": "Plain", "fields": )" + fields + "}]}]}";
}

// The id is pasted in as JSON text, so the caller supplies the quotes: "\"same\"" becomes the
// string "same".
std::string CounterWithId(const std::string& id) { return R"({"kind": "Counter", "fields": {"Id": )" + id + "}}"; }

// One fault and the report it should lead to. File and path must match exactly, but the message
// only in part, so its wording can grow without breaking the case.
struct ErrorCase {
    const char* name;
    std::map<std::string, std::string> files;  // added to a valid build order and scene
    std::string file;
    // Slash-separated steps from the top of the file to the faulty value, with list items counted
    // from 0. For text that isn't JSON there is no such place, and a line and column are expected
    // instead.
    std::string path;
    std::string message;  // a part of the expected message
};

// Builds the table anew on each call. In the malformed case the third line is four spaces and
// {"name": }, so the closing brace that stands where a value should be is character 14. For two
// assets with the same key, the report is expected on the later file, b.json, and names the
// earlier one.
std::vector<ErrorCase> Cases() {
    // Serves the Plain cases as well as the Spinner ones, since both helpers put their component
    // first on the first object.
    const std::string spinnerFields = "/objects/0/components/0/fields";
    return {
        {"malformed JSON",
         {{"scenes/S.json", "{\n  \"objects\": [\n    {\"name\": }\n  ]\n}"}},
         "scenes/S.json",
         "line 3, column 14",
         "malformed JSON"},
        {"unknown component",
         {{"scenes/S.json", R"({"objects": [{"components": [{"type": "Nope"}]}]})"}},
         "scenes/S.json",
         "/objects/0/components/0/type",
         "unknown component \"Nope\""},
        {"unknown field",
         {{"scenes/S.json", SceneWith(R"({"sped": 1})")}},
         "scenes/S.json",
         spinnerFields + "/sped",
         "unknown field \"sped\" of Spinner"},
        {"unknown enum value",
         {{"scenes/S.json", PlainWith(R"({"mood": "Happy"})")}},
         "scenes/S.json",
         spinnerFields + "/mood",
         "unknown value \"Happy\" of Mood"},
        {"wrong value type",
         {{"scenes/S.json", SceneWith(R"({"speed": "fast"})")}},
         "scenes/S.json",
         spinnerFields + "/speed",
         "expected a number, found the string \"fast\""},
        {"integer out of range",
         {{"scenes/S.json", PlainWith(R"({"reward": {"count": 3000000000}})")}},
         "scenes/S.json",
         spinnerFields + "/reward/count",
         "out of range"},
        {"negative unsigned",
         {{"scenes/S.json", PlainWith(R"({"money": -1})")}},
         "scenes/S.json",
         spinnerFields + "/money",
         "negative"},
        {"fraction for an integer",
         {{"scenes/S.json", PlainWith(R"({"wide": 1.5})")}},
         "scenes/S.json",
         spinnerFields + "/wide",
         "expected an integer"},
        {"bad colour",
         {{"scenes/S.json", SceneWith(R"({"tint": "#12345"})")}},
         "scenes/S.json",
         spinnerFields + "/tint",
         "expected a colour"},
        {"array of the wrong length",
         {{"scenes/S.json", SceneWith(R"({"weights": [1, 2]})")}},
         "scenes/S.json",
         spinnerFields + "/weights",
         "exactly 3"},
        {"curve keys out of order",
         {{"scenes/S.json", SceneWith(R"({"curve": [[1, 0], [0, 1]]})")}},
         "scenes/S.json",
         spinnerFields + "/curve/1",
         "time order"},
        {"dangling object reference",
         {{"scenes/S.json", SceneWith(R"({"partner": "ghost"})")}},
         "scenes/S.json",
         spinnerFields + "/partner",
         "dangling reference"},
        {"reference to an object without the kind",
         {{"scenes/S.json",
           R"({"objects": [{"id": "bare"}, {"components": [{"type": "Spinner", "fields": {"partner": "bare"}}]}]})"}},
         "scenes/S.json",
         "/objects/1/components/0/fields/partner",
         "does not carry, a Spinner"},
        {"dangling asset reference",
         {{"scenes/S.json", SceneWith(R"({"counter": "cref/None"})")}},
         "scenes/S.json",
         spinnerFields + "/counter",
         "no asset \"cref/None\""},
        {"asset of another kind",
         {{"scenes/S.json", SceneWith(R"({"counter": "set"})")}, {"assets/set.json", R"({"kind": "Settings"})"}},
         "scenes/S.json",
         spinnerFields + "/counter",
         "does not carry, a Counter"},
        {"missing nested template",
         {{"scenes/S.json", R"({"objects": [{"template": "nope"}]})"}},
         "scenes/S.json",
         "/objects/0/template",
         "missing template \"nope\""},
        {"missing template in a field",
         {{"assets/set.json", R"({"kind": "Settings", "fields": {"spinnerTemplate": "gone"}})"}},
         "assets/set.json",
         "/fields/spinnerTemplate",
         "missing template \"gone\""},
        {"template without the wanted root kind",
         {{"assets/set.json", R"({"kind": "Settings", "fields": {"spinnerTemplate": "bare"}})"},
          {"templates/bare.json", R"({"name": "Bare"})"}},
         "assets/set.json",
         "/fields/spinnerTemplate",
         "has no Spinner on its root"},
        {"template variant without the wanted root kind",
         {{"assets/set.json", R"({"kind": "Settings", "fields": {"spinnerTemplate": "variant"}})"},
          {"templates/bare.json", R"({"name": "Bare"})"},
          {"templates/variant.json", R"({"template": "bare", "components": [{"type": "Recorder"}]})"}},
         "assets/set.json",
         "/fields/spinnerTemplate",
         "has no Spinner on its root"},
        {"asset referencing a scene object",
         {{"assets/set.json", R"({"kind": "Settings", "fields": {"anchor": "player"}})"}},
         "assets/set.json",
         "/fields/anchor",
         "an asset cannot reference scene objects"},
        {"template that contains itself",
         {{"templates/loop.json", R"({"name": "L", "children": [{"template": "loop"}]})"}},
         "templates/loop.json",
         "/children/0/template",
         "contains itself"},
        {"two shared keys alike",
         {{"assets/a.json", CounterWithId("\"same\"")}, {"assets/b.json", CounterWithId("\"same\"")}},
         "assets/b.json",
         "/fields/Id",
         "is also the Id of assets/a.json"},
        {"key climbing out of its folder",
         {{"assets/a.json", CounterWithId("\"../evil\"")}},
         "assets/a.json",
         "/fields/Id",
         "could name a file outside its folder"},
        {"key with a separator",
         {{"assets/a.json", CounterWithId("\"sub/name\"")}},
         "assets/a.json",
         "/fields/Id",
         "could name a file outside its folder"},
        {"key with a backslash",
         {{"assets/a.json", CounterWithId("\"sub\\\\name\"")}},
         "assets/a.json",
         "/fields/Id",
         "could name a file outside its folder"},
        {"empty key",
         {{"assets/a.json", CounterWithId("\"\"")}},
         "assets/a.json",
         "/fields/Id",
         "could name a file outside its folder"},
        {"unknown asset kind",
         {{"assets/a.json", R"({"kind": "Nope"})"}},
         "assets/a.json",
         "/kind",
         "unknown asset kind \"Nope\""},
        {"component kind used as an asset",
         {{"assets/a.json", R"({"kind": "Spinner"})"}},
         "assets/a.json",
         "/kind",
         "not an asset kind"},
        {"unknown event method",
         {{"scenes/S.json", SceneWith(R"({"onDone": [{"target": "a", "method": "Nope"}]})")}},
         "scenes/S.json",
         spinnerFields + "/onDone/0/method",
         "unknown method \"Nope\""},
        {"event argument of the wrong type",
         {{"scenes/S.json", SceneWith(R"({"onDone": [{"target": "a", "method": "SetSpeed", "argument": "x"}]})")}},
         "scenes/S.json",
         spinnerFields + "/onDone/0/argument",
         "expected a number"},
        {"event argument missing",
         {{"scenes/S.json", SceneWith(R"({"onDone": [{"target": "a", "method": "SetSpeed"}]})")}},
         "scenes/S.json",
         spinnerFields + "/onDone/0/argument",
         "needs an argument"},
        {"dangling event target",
         {{"scenes/S.json", SceneWith(R"({"onDone": [{"target": "b", "method": "Spin"}]})")}},
         "scenes/S.json",
         spinnerFields + "/onDone/0/target",
         "dangling reference"},
        {"id used twice",
         {{"scenes/S.json", R"({"objects": [{"id": "x"}, {"id": "x"}]})"}},
         "scenes/S.json",
         "/objects/1/id",
         "used twice"},
        {"id with a slash",
         {{"scenes/S.json", R"({"objects": [{"id": "x/y"}]})"}},
         "scenes/S.json",
         "/objects/0/id",
         "may not hold '/'"},
        {"unknown object member",
         {{"scenes/S.json", R"({"objects": [{"nmae": "x"}]})"}},
         "scenes/S.json",
         "/objects/0/nmae",
         "unknown member \"nmae\""},
        {"build order names a missing scene",
         {{"build.json", R"({"scenes": ["S", "Gone"]})"}},
         "build.json",
         "/scenes/1",
         "no scene \"Gone\""},
        {"kind's own check",
         {{"scenes/S.json", SceneWith(R"({"speed": -1})")}},
         "scenes/S.json",
         spinnerFields + "/speed",
         "must not be negative"},
    };
}

// Runs the whole table in one test. EXPECT is used in the loop, so one wrong report does not hide
// the cases after it.
TEST(ContentErrorTest, EveryKindOfFaultIsReportedWithFileAndPath) {
    RegisterContentTestTypes();
    Runtime runtime;
    for (const ErrorCase& c : Cases()) {
        // Starts from content with nothing wrong in it, so that the fault comes from the case
        // alone.
        std::map<std::string, std::string> files = {{"build.json", kBuild}, {"scenes/S.json", R"({"objects": []})"}};
        // A file of the same name replaces the valid one, and other names are added. A case may
        // therefore break build.json or the scene, or leave both alone and bring a faulty asset.
        for (const auto& [name, text] : c.files) files[name] = text;
        // Lives for one round of the loop; its folder is removed before the next case writes its
        // own.
        TempContent content(files);
        const std::vector<ContentProblem> problems = ContentLibrary(content.Path()).Check(runtime);
        // Looks for the expected problem among those reported. Others beside it do not fail the
        // case, because one fault can lead to further reports.
        const bool found = std::any_of(problems.begin(), problems.end(), [&](const ContentProblem& problem) {
            return problem.file == c.file && problem.path == c.path &&
                   problem.message.find(c.message) != std::string::npos;
        });
        // Lists what was reported instead, so a failure can be understood from the output alone.
        std::string reported;
        for (const auto& problem : problems) reported += "\n  " + problem.ToString();
        EXPECT_TRUE(found) << c.name << ": expected " << c.file << ": " << c.path << ": ..." << c.message
                           << "...; reported:" << reported;
    }
}

// The counterpart to the table's variant that adds only a Recorder. The base template has no
// Spinner, but the variant adds one to the same root, and that is enough for a field that wants a
// Spinner template.
TEST(ContentErrorTest, ATemplateVariantThatAddsTheKindIsAccepted) {
    RegisterContentTestTypes();
    TempContent content({{"build.json", R"({"scenes": []})"},
                         {"templates/bare.json", R"({"name": "Bare"})"},
                         {"templates/variant.json", R"({"template": "bare", "components": [{"type": "Spinner"}]})"},
                         {"assets/set.json", R"({"kind": "Settings", "fields": {"spinnerTemplate": "variant"}})"}});
    // Compared with an empty list rather than asked whether it is empty, so that a failure shows
    // both lists.
    EXPECT_EQ(CheckContent(content.Path()), std::vector<ContentProblem>{});
}

// One set of fields holds three separate faults: text for a number, a reference to nobody and an
// unknown field. Three reports mean that reading goes on after the first one.
TEST(ContentErrorTest, AllProblemsOfAFileAreReported) {
    RegisterContentTestTypes();
    Runtime runtime;
    TempContent content(
        {{"build.json", kBuild}, {"scenes/S.json", SceneWith(R"({"speed": "fast", "partner": "ghost", "nope": 1})")}});
    EXPECT_EQ(ContentLibrary(content.Path()).Check(runtime).size(), 3u);
}

// Loads without running the check first. The broken scene and template must each throw when they
// are built, and must leave no half-made objects behind.
TEST(ContentErrorTest, BrokenContentAtRunTimeBuildsNothing) {
    RegisterContentTestTypes();
    Runtime runtime;
    TempContent content({{"build.json", kBuild},
                         {"scenes/S.json", SceneWith(R"({"partner": "ghost"})")},
                         {"templates/t.json", R"({"name": "T", "children": [{"components": [{"type": "Nope"}]}]})"}});
    ContentLibrary library(content.Path());
    // Does not throw although the scene is broken: its dangling reference comes to light when the
    // scene is loaded.
    library.AddScenesToBuild(runtime);
    EXPECT_THROW(runtime.LoadScene(0), ContentError);
    // The fault is in a child, below a root that is fine by itself, so the count at the end also
    // shows that no such root is left over.
    EXPECT_THROW(Instantiate(*library.FindTemplate("t")), ContentError);
    // Gives work put off to a later step its chance, so that the count is taken after things have
    // settled.
    runtime.Step(0.02f);
    EXPECT_EQ(runtime.ObjectCount(), 0u);
}

// A validator gets the whole library, so it can judge what no single file shows. Here each
// settings file is valid alone and only the pair breaks the rule.
TEST(ContentErrorTest, ContentValidatorsSeeTheWholeSet) {
    RegisterContentTestTypes();
    // The registry is shared by the whole process, so the validator would run in later checks too
    // until it is removed under this same name.
    TypeRegistry::Instance().AddContentValidator(
        "one settings asset", [](const ContentLibrary& library, auto& problems) {
            if (library.LoadAll<Settings>("").size() != 1)
                problems.push_back({"assets/", "", "exactly one Settings asset is needed"});
        });
    TempContent two({{"build.json", kBuild},
                     {"scenes/S.json", R"({"objects": []})"},
                     {"assets/a.json", R"({"kind": "Settings"})"},
                     {"assets/b.json", R"({"kind": "Settings"})"}});
    const auto problems = CheckContent(two.Path());
    // Removed before the first assertion. A failing ASSERT leaves the test at once, and the
    // validator would then stay behind and disturb the tests that follow.
    TypeRegistry::Instance().RemoveContentValidator("one settings asset");
    // Exactly one, so the two settings files raise nothing besides the validator's own complaint.
    // This also guards the access to problems[0] below.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].message, "exactly one Settings asset is needed");
    EXPECT_TRUE(CheckContent(two.Path()).empty()) << "removed validators no longer run";
}

// No Runtime is created in this test. The check has to work for a valid set, for one without a
// build order and for a folder that does not exist.
TEST(ContentErrorTest, CheckContentNeedsNoRuntime) {
    RegisterContentTestTypes();
    EXPECT_TRUE(CheckContent(FixturePath("basic")).empty());
    TempContent content(std::map<std::string, std::string>{{"scenes/S.json", "{}"}});
    const auto problems = CheckContent(content.Path());
    // Must hold before the first problem is read on the next line.
    ASSERT_FALSE(problems.empty());
    EXPECT_EQ(problems[0].file, "build.json");
    // A missing folder is reported as a problem like the others. Finding the text at position 0
    // means the message begins with it, and at(0) throws if nothing was reported, where [0] would
    // read past the end.
    EXPECT_EQ(CheckContent(content.Path() / "absent").at(0).message.find("no content folder"), 0u);
}

}  // namespace
}  // namespace ContentTest
