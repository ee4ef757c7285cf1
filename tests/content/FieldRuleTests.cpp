/*
 * Checks that rules attached to fields at registration are enforced by the content check, refused
 * when they do not fit the field, and repeated in the generated schema. A small component kind
 * carries the rules. The first test writes a scene around each faulty object, runs the check on it
 * and compares the complete list of problems, so an extra report fails as surely as a missing one.
 * The kind has to be registered before content is checked or the schema is asked for, which is why
 * those tests begin by registering it.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/content/TypeBuilder.h"
#include "platform/content/TypeRegistry.h"
#include "tests/content/ContentFixture.h"
#include "tools/content/detail/ContentSchema.h"

using namespace Platform;

namespace ContentTest {
namespace {

// A kind whose rules are all stated where its fields are registered.
class Tether : public Behaviour {
public:
    // Both references are required, one to an object in the scene and one to an asset, because the
    // two are looked up in different places and dangle with different messages.
    Handle<SceneObject> anchor;
    Handle<Counter> counter;
    float length = 1.0f;
    std::int32_t links = 1;
    float slack = 0.0f;  // no rule: any finite number
};

// Callable from several tests in one process, since registering the same type again under the same
// name changes nothing.
void RegisterTether() {
    RegisterContentTestTypes();
    TypeRegistry::Instance().RegisterComponent<Tether>("Tether", [](TypeBuilder<Tether>& type) {
        type.Field("anchor", &Tether::anchor, FieldAttribute::Required())
            .Field("counter", &Tether::counter, FieldAttribute::Required())
            .Field("length", &Tether::length, FieldAttribute::Range(0.5, 10.0, "metres"))
            .Field("links", &Tether::links, FieldAttribute::AtLeast(1.0))
            .Field("slack", &Tether::slack);
    });
}

// Places the given object second in the scene, after "post", so its problems are reported under
// /objects/1. The asset "c" and the object "post" exist to give Tether's two references something
// valid to point at. The folder lives until the function returns, and the problems are kept as
// text.
std::vector<std::string> ProblemsOf(const std::string& object) {
    TempContent content({{"build.json", R"({"scenes": ["S"]})"},
                         {"assets/c.json", R"({"kind": "Counter", "fields": {"Id": "c"}})"},
                         {"scenes/S.json", R"({"objects": [{"id": "post"}, )" + object + "]}"}});
    std::vector<std::string> problems;
    for (const ContentProblem& problem : CheckContent(content.Path())) problems.push_back(problem.ToString());
    return problems;
}

// Fills in both required references, so that only the given fields can be at fault. The text must
// hold at least one field, because it follows a comma.
std::string TetherWith(const std::string& fields) {
    return R"({"components": [{"type": "Tether", "fields": {"anchor": "post", "counter": "c", )" + fields + "}}]}";
}

}  // namespace

// Each case lists every problem the check reports: a fault that the reading
// already reported is not reported again by the rules.
TEST(FieldRules, TheRegisteredRulesReportEachFaultOnceWithFilePathAndRule) {
    RegisterTether();
    const std::string at = "scenes/S.json: /objects/1/components/0/fields/";
    struct Case {
        const char* name;
        std::string object;
        std::vector<std::string> problems;
    };
    // The first case sits on the edges: 10 and 1 are allowed, so the bounds are inclusive, and
    // -3e38 still fits a float, whose limit is about 3.4e38. Several later cases break two rules
    // at once, yet expect one problem: 1e39 is above 10 as well as too large for a float, and a
    // reference to "ghost" leaves the anchor unresolved but is reported as dangling, not as unset.
    const Case cases[] = {
        {"everything within its rules", TetherWith(R"("length": 10, "links": 1, "slack": -3e38)"), {}},
        {"a required reference left out",
         R"({"components": [{"type": "Tether", "fields": {"counter": "c"}}]})",
         {at + "anchor: must be set"}},
        {"no fields at all",
         R"({"components": [{"type": "Tether"}]})",
         {at + "anchor: must be set", at + "counter: must be set"}},
        {"a required reference set to null",
         R"({"components": [{"type": "Tether", "fields": {"anchor": null, "counter": "c"}}]})",
         {at + "anchor: must be set"}},
        {"a required reference naming nothing",
         R"({"components": [{"type": "Tether", "fields": {"anchor": "ghost", "counter": "c"}}]})",
         {at + "anchor: dangling reference: no object or component has the id \"ghost\" in this file"}},
        {"a required asset that does not exist",
         R"({"components": [{"type": "Tether", "fields": {"anchor": "post", "counter": "gone"}}]})",
         {at + "counter: dangling reference: no asset \"gone\" under assets/"}},
        {"a number above its range",
         TetherWith(R"("length": 11)"),
         {at + "length: must lie between 0.5 and 10 metres, found 11"}},
        {"a number below its range",
         TetherWith(R"("length": 0.25)"),
         {at + "length: must lie between 0.5 and 10 metres, found 0.25"}},
        {"a count below its least",
         TetherWith(R"("links": 0)"),
         {at + "links: must be a number of at least 1, found 0"}},
        {"a number too large for a float",
         TetherWith(R"("length": 1e39)"),
         {at + "length: the number 1e+39 is too large for a 32-bit float"}},
        {"a float field without a range still finite",
         TetherWith(R"("slack": -1e300)"),
         {at + "slack: the number -1e+300 is too large for a 32-bit float"}},
        {"a value of the wrong type",
         TetherWith(R"("length": "long")"),
         {at + "length: expected a number, found the string \"long\""}},
        {"an object scale that is infinite as a float",
         R"({"scale": [1, 1e308, 1]})",
         {"scenes/S.json: /objects/1/scale/1: the number 1e+308 is too large for a 32-bit float"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ProblemsOf(c.object), c.problems);
    }
}

TEST(FieldRules, ARuleThatCannotApplyToItsFieldIsARegistrationMistake) {
    struct Odd : Behaviour {
        float weight = 0.0f;
        std::string label;
    };
    // The rule is checked against the field's type while the type is being described, so the
    // mistake surfaces at registration, before any content is read. Required does not fit a float.
    EXPECT_THROW(TypeRegistry::Instance().RegisterComponent<Odd>(
                     "OddRequired",
                     [](TypeBuilder<Odd>& type) { type.Field("weight", &Odd::weight, FieldAttribute::Required()); }),
                 std::logic_error);
    // A numeric bound does not fit a string field.
    EXPECT_THROW(
        TypeRegistry::Instance().RegisterComponent<Odd>(
            "OddRange", [](TypeBuilder<Odd>& type) { type.Field("label", &Odd::label, FieldAttribute::AtLeast(0)); }),
        std::logic_error);
}

TEST(FieldRules, TheSchemaStatesTheRequiredFieldsAndTheRanges) {
    RegisterTether();
    const nlohmann::json fields = ContentSchema("scene")["$defs"]["component.Tether"]["properties"]["fields"];
    // Arrays compare in order, so the required names must come out in the order in which the
    // fields were registered.
    EXPECT_EQ(fields["required"], nlohmann::json::array({"anchor", "counter"}));
    EXPECT_EQ(fields["properties"]["length"]["minimum"], 0.5);
    EXPECT_EQ(fields["properties"]["length"]["maximum"], 10.0);
    EXPECT_EQ(fields["properties"]["links"]["minimum"], 1.0);
    // AtLeast gives a lower bound only. Absence is asked with contains, because indexing a const
    // json object with a key it lacks is undefined.
    EXPECT_FALSE(fields["properties"]["links"].contains("maximum"));
    EXPECT_FALSE(fields["properties"]["slack"].contains("minimum"));
}

}  // namespace ContentTest
