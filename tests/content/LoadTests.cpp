/*
 * Loads the fixture content set and checks what comes out of it: objects and poses, field values,
 * references, nested templates and assets. The scene tests go through LoadMain, which fills the
 * runtime's build list and then loads scene 1, while the tests of assets alone ask the library and
 * need no scene. The library hands out the same asset each time, across scene loads and through
 * Resources.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "platform/content/Resources.h"
#include "tests/content/ContentFixture.h"

using namespace Platform;

namespace ContentTest {
namespace {

// Allows 1e-4 on each axis, because angles pass through quaternions and come back with rounding
// errors.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class LoadTest : public ContentFixture {
protected:
    // Index 1 is Main in the build order. AddScenesToBuild has to come first, as it gives the
    // index its meaning.
    void LoadMain() {
        library->AddScenesToBuild(runtime);
        runtime.LoadScene(1);
    }
};

TEST_F(LoadTest, FixtureIsClean) {
    EXPECT_TRUE(library->Problems().empty());
    for (const auto& problem : library->Check(runtime)) ADD_FAILURE() << problem.ToString();
    EXPECT_EQ(runtime.ObjectCount(), 0u) << "the check leaves nothing behind once the frame ends";
}

TEST_F(LoadTest, BuildOrderFeedsTheRuntime) {
    EXPECT_EQ(library->BuildOrder(), (std::vector<std::string>{"Start", "Main"}));
    library->AddScenesToBuild(runtime);
    ASSERT_EQ(runtime.SceneCountInBuild(), 2);
    runtime.LoadScene(0);
    EXPECT_EQ(runtime.ActiveScene().Name(), "Start");
    ASSERT_EQ(runtime.ActiveScene().RootObjects().size(), 1u);
    EXPECT_EQ(runtime.ActiveScene().RootObjects()[0]->Name(), "Logo");
}

TEST_F(LoadTest, ObjectsTransformsAndActiveFlags) {
    LoadMain();
    SceneObject* board = Find("Board");
    ASSERT_NE(board, nullptr);
    // These values also decide the Pivot's world position below: it ends 2 above the board, which
    // is a local height of 1 doubled by the scale, and the turn about y leaves that height alone.
    ExpectNear(board->GetTransform().LocalPosition(), {1, 2, 3});
    ExpectNear(board->GetTransform().LocalEulerAngles(), {0, 90, 0});
    ExpectNear(board->GetTransform().LocalScale(), {2, 2, 2});
    EXPECT_EQ(board->GetTransform().ChildCount(), 4);
    EXPECT_FALSE(Find("Hidden")->ActiveSelf());
    EXPECT_TRUE(Find("Pivot")->ActiveSelf());
    EXPECT_FALSE(Find("Helper")->GetComponent<Spinner>()->Enabled());
    // The pivot is a child: its world position goes through the board's pose.
    ExpectNear(Find("Pivot")->GetTransform().Position(), {1, 4, 3});
}

TEST_F(LoadTest, ValueFieldsOfEveryKind) {
    LoadMain();
    const Spinner& spinner = *Find("Board")->GetComponent<Spinner>();
    EXPECT_FLOAT_EQ(spinner.speed, 2.5f);
    ExpectNear(QuaternionToEuler(spinner.tilt), {0, 0, 90});
    EXPECT_EQ(spinner.tint, Color(1.0f, 0.0f, 0.0f, 128.0f / 255.0f));
    EXPECT_FLOAT_EQ(spinner.curve.Evaluate(1.0f), 10.0f);
    EXPECT_EQ(spinner.weights, (std::array<float, 3>{0.25f, 0.5f, 0.25f}));

    const Plain& plain = *Find("Board")->GetComponent<Plain>();
    // Far below the 32-bit minimum of -2147483648, so a reader that narrows the number fails here.
    EXPECT_EQ(plain.wide, -9000000000LL);
    // 18446744073709551615 fits neither a signed 64-bit integer nor, exactly, a double, so it has
    // to be read as unsigned.
    EXPECT_EQ(plain.money, std::numeric_limits<std::uint64_t>::max());
    // Read through a float, 0.1 would become about 0.1000000015 and fail this comparison.
    EXPECT_DOUBLE_EQ(plain.precise, 0.1);
    EXPECT_EQ(plain.label, "board");
    EXPECT_EQ(plain.size, glm::vec2(3, 4));
    EXPECT_EQ(plain.rect, glm::vec4(1, 2, 3, 4));
    EXPECT_EQ(plain.mood, Mood::Angry);
    EXPECT_EQ(plain.reward.mood, Mood::Sleepy);
    EXPECT_EQ(plain.reward.count, 3);
    EXPECT_FLOAT_EQ(plain.reward.factor, 1.5f);
    EXPECT_EQ(plain.reward.where.Get(), Find("Pivot"));
    ASSERT_EQ(plain.rewards.size(), 2u);
    EXPECT_EQ(plain.rewards[1].count, 2);
    EXPECT_FLOAT_EQ(plain.rewards[1].factor, 1.0f) << "unset fields keep their defaults";
    EXPECT_EQ(plain.tags, (std::vector<std::string>{"a", "b"}));

    const FastMover& mover = *Find("Mover")->GetComponent<FastMover>();
    EXPECT_FLOAT_EQ(mover.range, 4.0f) << "a field of the registered base";
    EXPECT_FLOAT_EQ(mover.boost, 3.0f);
}

TEST_F(LoadTest, ReferencesOfEveryKind) {
    LoadMain();
    const Spinner& spinner = *Find("Board")->GetComponent<Spinner>();
    EXPECT_EQ(spinner.pivot.Get(), &Find("Pivot")->GetTransform()) << "a transform by its object's id";
    EXPECT_EQ(spinner.target.Get(), Find("Hidden")) << "an object by id";
    EXPECT_EQ(spinner.partner.Get(), Find("Helper")->GetComponent<Spinner>()) << "a component by its own id";
    // The two spinners point at each other, so at least one reference can be set only after both
    // objects exist.
    EXPECT_EQ(Find("Helper")->GetComponent<Spinner>()->partner.Get(), &spinner) << "references may point backwards";
    EXPECT_EQ(spinner.counter.Get(), library->FindAsset("cref/Money")) << "an asset by path";
    EXPECT_EQ(spinner.counter->Value, 5);
}

TEST_F(LoadTest, AwakeSeesTheWholeTreeWithReferencesSet) {
    LoadMain();
    // The flag was stored inside Awake, so it proves that partner was set by then; the count
    // proves that Awake ran once.
    EXPECT_TRUE(Find("Board")->GetComponent<Spinner>()->awakeSawPartner);
    EXPECT_EQ(Find("Board")->GetComponent<Spinner>()->awakeCount, 1);
}

// What the placing node sets wins, such as the name, the position and the speed of 9. The rest,
// such as the turn of 45 degrees and the counter, stays the template's. The partner has to be the
// Rim of this very instance.
TEST_F(LoadTest, NestedTemplateTakesTheNodesNameAndPose) {
    LoadMain();
    SceneObject* wheel = Find("PlacedWheel");
    ASSERT_NE(wheel, nullptr);
    ExpectNear(wheel->GetTransform().LocalPosition(), {10, 0, 0});
    // What the node does not set comes from the template.
    ExpectNear(wheel->GetTransform().LocalEulerAngles(), {0, 45, 0});
    const Spinner& hub = *wheel->GetComponent<Spinner>();
    EXPECT_EQ(hub.partner.Get(), wheel->GetTransform().Find("Rim")->GetSceneObject().GetComponent<Spinner>());
    EXPECT_FLOAT_EQ(hub.speed, 9.0f) << "the instance node sets the root's field";
    EXPECT_EQ(hub.target.Get(), Find("Board")) << "with references of the placing file";
    EXPECT_EQ(hub.counter.Get(), library->FindAsset("cref/Money")) << "fields it does not set stay the template's";
    // The node's Spinner fields go into the Spinner already on the template's root; adding a
    // second component would make this 2.
    EXPECT_EQ(wheel->GetComponents<Spinner>().size(), 1u);
    EXPECT_NE(wheel->GetComponent<Recorder>(), nullptr);
    EXPECT_NE(wheel->GetTransform().Find("Extra"), nullptr);
    // The scene reaches into the instance by "instance/inner id".
    const Spinner& helper = *Find("Helper")->GetComponent<Spinner>();
    EXPECT_EQ(helper.target.Get(), &wheel->GetTransform().Find("Axle")->GetSceneObject());
    EXPECT_EQ(helper.pivot.Get(), wheel->GetTransform().Find("Rim")) << "a component id names its object's transform";
}

// Changes the asset between two loads of the same scene. Equal pointers alone could come from
// reused memory, so the kept 42 is what proves that the Counter was neither replaced nor read
// again.
TEST_F(LoadTest, AssetsAreLoadedOnceAndSharedAcrossScenes) {
    library->AddScenesToBuild(runtime);
    runtime.LoadScene(1);
    Counter* first = Find("Board")->GetComponent<Spinner>()->counter.Get();
    first->Value = 42;
    runtime.LoadScene(1);
    Counter* second = Find("Board")->GetComponent<Spinner>()->counter.Get();
    EXPECT_EQ(first, second);
    EXPECT_EQ(second->Value, 42) << "a reload shares the asset, it does not read it again";
}

TEST_F(LoadTest, AssetFieldsAndExactBigIntegers) {
    const auto* money = library->Load<Counter>("cref/Money");
    ASSERT_NE(money, nullptr);
    EXPECT_EQ(money->Name(), "Money");
    EXPECT_EQ(money->ResourcePath(), "cref/Money");
    // This is 2^53 + 1, which a double would round to 9007199254740992.
    EXPECT_EQ(money->Big, 9007199254740993ULL) << "above 2^53 a JSON number must not go through a double";
    EXPECT_EQ(library->Load<Counter>("other/Extra")->Name(), "Bonus") << "a file may name its asset";
    const auto* settings = library->Load<Settings>("Settings");
    ASSERT_NE(settings, nullptr);
    // Banner is 1 and Rewarded 4, a combination without a name of its own in AdKinds.
    EXPECT_EQ(static_cast<int>(settings->ads), 5);
    ASSERT_EQ(settings->counters.size(), 2u);
    EXPECT_EQ(settings->counters[0].Get(), money);
    EXPECT_EQ(settings->spinnerTemplate.Get(), library->FindTemplate("props/Wheel"));
    // The asset exists but is a Counter, so asking for Settings gives null and not a wrongly cast
    // pointer.
    EXPECT_EQ(library->Load<Settings>("cref/Money"), nullptr) << "a path holding another kind";
}

TEST_F(LoadTest, ResourcesByKindAndPath) {
    // The mount is reached through static functions and lasts until Unmount. The checks in between
    // are EXPECTs, so a failing one does not leave before that call.
    Resources::Mount(library);
    struct Case {
        const char* path;
        std::vector<std::string> expected;
    };
    // A path means a whole folder or one asset, not the first letters of a name: "cref" leaves out
    // crefs/Near, and "cre" finds nothing. A trailing slash makes no difference, and the empty
    // path gives all four in path order.
    const Case cases[] = {
        {"", {"cref/Level", "cref/Money", "crefs/Near", "other/Extra"}},
        {"cref", {"cref/Level", "cref/Money"}},
        {"cref/", {"cref/Level", "cref/Money"}},
        {"cref/Money", {"cref/Money"}},
        {"cre", {}},
        {"missing", {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> found;
        for (const Counter* counter : Resources::LoadAll<Counter>(c.path)) found.push_back(counter->ResourcePath());
        EXPECT_EQ(found, c.expected) << "path \"" << c.path << "\"";
    }
    EXPECT_EQ(Resources::LoadAll<Settings>("").size(), 1u);
    EXPECT_EQ(Resources::Load<Counter>("cref/Level"), library->FindAsset("cref/Level"));
    Resources::Unmount();
    EXPECT_TRUE(Resources::LoadAll<Counter>("").empty());
}

}  // namespace
}  // namespace ContentTest
