/*
 * Checks that events wired up in content call their targets with the right arguments, and that
 * methods can be invoked by name after a delay. Every test starts with the library's scenes added
 * to the runtime and scene 1 loaded, then finds objects by name and reads the effects off them.
 * Recorder's log gives the order of calls, while flags and counters show the rest.
 */
#include <gtest/gtest.h>

#include "tests/content/ContentFixture.h"

using namespace Platform;

namespace ContentTest {
namespace {

class EventTest : public ContentFixture {
protected:
    void SetUp() override {
        library->AddScenesToBuild(runtime);
        runtime.LoadScene(1);
    }
};

TEST_F(EventTest, CallsRunInOrderWithTheirArguments) {
    Spinner& spinner = *Find("Board")->GetComponent<Spinner>();
    Recorder& log = *Find("Log")->GetComponent<Recorder>();
    Counter& money = *library->Load<Counter>("cref/Money");
    // The seven calls match the effects checked below: three log entries, Hidden switched on, the
    // asset raised, Helper's speed set and one spin.
    ASSERT_EQ(spinner.onDone.Calls().size(), 7u);
    std::vector<std::string> order;
    // Takes the log's size at the moment it runs, so a 3 proves that the three recording calls
    // came first.
    spinner.onDone.AddListener([&] { order.push_back("listener sees " + std::to_string(log.log.size())); });

    spinner.onDone.Invoke();

    EXPECT_TRUE(Find("Hidden")->ActiveSelf()) << "SceneObject.SetActive(true)";
    EXPECT_EQ(log.log, (std::vector<std::string>{"done", "count 3", "take Board"}));
    EXPECT_EQ(money.raised, 1) << "an asset as target";
    EXPECT_FLOAT_EQ(Find("Helper")->GetComponent<Spinner>()->speed, 7.5f) << "a float argument to a component by id";
    EXPECT_EQ(spinner.spins, 1) << "\"component\" picks the receiver on the object";
    EXPECT_EQ(order, (std::vector<std::string>{"listener sees 3"})) << "code listeners run after the data's calls";
}

TEST_F(EventTest, DestroyedTargetsAreSkipped) {
    Spinner& spinner = *Find("Board")->GetComponent<Spinner>();
    runtime.DestroyImmediate(*Find("Log"));
    spinner.onDone.Invoke();
    EXPECT_EQ(library->Load<Counter>("cref/Money")->raised, 1) << "the calls after the gone target still run";
}

TEST_F(EventTest, AddCallChecksTheMethodAndArgument) {
    Recorder& log = *Find("Log")->GetComponent<Recorder>();
    InspectorEvent event;
    event.AddCall(log, "Count", std::int32_t{4});
    event.AddCall(*Find("Pivot"), "SetActive", false);
    event.Invoke();
    EXPECT_EQ(log.log, (std::vector<std::string>{"count 4"}));
    EXPECT_FALSE(Find("Pivot")->ActiveSelf());
    // AddCall itself refuses these, before any Invoke: a name it cannot find, a string where Count
    // took an integer, and an argument for Ping.
    EXPECT_THROW(event.AddCall(log, "Missing"), std::invalid_argument);
    EXPECT_THROW(event.AddCall(log, "Count", std::string("four")), std::invalid_argument);
    EXPECT_THROW(event.AddCall(log, "Ping", true), std::invalid_argument);
}

TEST_F(EventTest, RegisteredMethodsServeInvokeIncludingInheritedOnes) {
    Spinner& spinner = *Find("Board")->GetComponent<Spinner>();
    FastMover& mover = *Find("Mover")->GetComponent<FastMover>();
    spinner.Invoke("Spin", 0.5f);
    mover.Invoke("Move", 0.0f);
    EXPECT_THROW(spinner.Invoke("SetSpeed", 0.0f), std::invalid_argument)
        << "a method with an argument cannot be invoked";
    // At 0.3 the zero delay of Move has passed but not Spin's 0.5; the second step brings the
    // total to 0.6 and Spin runs.
    runtime.Step(0.3f);
    EXPECT_EQ(spinner.spins, 0);
    EXPECT_EQ(mover.moves, 1) << "FastMover inherits Move through its registered base";
    runtime.Step(0.3f);
    EXPECT_EQ(spinner.spins, 1);
}

}  // namespace
}  // namespace ContentTest
