/*
 * Runs small scenes through a Runtime and checks the exact order in which component hooks fire.
 * Recorder components append entries such as "a.Awake" to a shared journal, and each test compares
 * the whole list, so a missing, extra or misplaced hook fails it. AddComponent on an active object
 * wakes and enables it at once, while Start and the update hooks wait for Step. Each journal is
 * declared before its Runtime and so is destroyed after it, which keeps the components' references
 * to it valid.
 */
#include <gtest/gtest.h>

#include "platform/runtime/Runtime.h"
#include "tests/runtime/Recorder.h"

using namespace Platform;
using Journal = std::vector<std::string>;

namespace {
// Creates a child with a recorder from inside its own Awake or Update.
class Spawner : public Recorder {
public:
    // Keeps its own reference to the journal because Spawn hands it on to the child. Both objects
    // then write to one list, which shows how their hooks interleave.
    Spawner(Journal& journal, bool inUpdate) : Recorder(journal), _journal(journal), _inUpdate(inUpdate) {}
    void Awake() override {
        Recorder::Awake();
        if (!_inUpdate) Spawn();
    }
    void Update() override {
        Recorder::Update();
        // Update runs on every Step, so without the flag the second Step would create a second
        // child and add entries the test does not expect.
        if (_inUpdate && !_spawned) Spawn();
    }

private:
    void Spawn() {
        _spawned = true;
        // Parents the child to this object's transform, so it joins the hierarchy while one of the
        // parent's hooks is still running.
        GetSceneObject().GetRuntime().CreateObject("child", &GetTransform()).AddComponent<Recorder>(_journal);
    }
    Journal& _journal;
    bool _inUpdate;
    bool _spawned = false;
};
}  // namespace

TEST(BehaviourLifecycle, HooksRunInOrderAcrossFrames) {
    Journal journal;
    Runtime runtime;
    runtime.CreateObject("a").AddComponent<Recorder>(journal);
    // A step of 0.02 seconds yields one FixedUpdate, and the next one of zero seconds yields none.
    // Start does not come back in the second frame.
    runtime.Step(0.02f);
    runtime.Step(0.0f);
    const Journal expected = {"a.Awake",  "a.OnEnable",   "a.Start",  "a.FixedUpdate",
                              "a.Update", "a.LateUpdate", "a.Update", "a.LateUpdate"};
    EXPECT_EQ(journal, expected);
}

TEST(BehaviourLifecycle, ObjectCreatedInAHookStartsBeforeItsFirstUpdate) {
    Journal journal;
    Runtime runtime;
    runtime.CreateObject("parent").AddComponent<Spawner>(journal, true);
    // In this first step the child wakes between parent.Update and parent.LateUpdate. It gets no
    // LateUpdate of its own yet, because it has not started.
    runtime.Step(0.0f);
    runtime.Step(0.0f);
    // The child is woken inside parent.Update, starts at the next Start
    // point and updates from the next pass on.
    const Journal expected = {"parent.Awake",  "parent.OnEnable", "parent.Start",      "parent.Update",
                              "child.Awake",   "child.OnEnable",  "parent.LateUpdate", "child.Start",
                              "parent.Update", "child.Update",    "parent.LateUpdate", "child.LateUpdate"};
    EXPECT_EQ(journal, expected);
}

TEST(BehaviourLifecycle, ConstructionScopeWakesTheWholeTreeAtTheEnd) {
    Journal journal;
    Runtime runtime;
    {
        Runtime::ConstructionScope scope(runtime);
        SceneObject& root = runtime.CreateObject("root");
        root.AddComponent<Recorder>(journal);
        runtime.CreateObject("leaf", &root.GetTransform()).AddComponent<Recorder>(journal);
        // Without the scope, both AddComponent calls would already have written Awake and OnEnable
        // here.
        EXPECT_TRUE(journal.empty());
    }
    // Each object gets both of its hooks before the next one gets any, parent first. It is not a
    // pass of every Awake followed by a pass of every OnEnable.
    const Journal expected = {"root.Awake", "root.OnEnable", "leaf.Awake", "leaf.OnEnable"};
    EXPECT_EQ(journal, expected);
}

TEST(BehaviourLifecycle, ActivationCascadesThroughTheSubtree) {
    Journal journal;
    Runtime runtime;
    SceneObject& root = runtime.CreateObject("root");
    SceneObject& mid = runtime.CreateObject("mid", &root.GetTransform());
    SceneObject& leaf = runtime.CreateObject("leaf", &mid.GetTransform());
    root.AddComponent<Recorder>(journal);
    leaf.AddComponent<Recorder>(journal);
    // Drops the Awake and OnEnable entries that AddComponent wrote, so only the effects of the
    // activation calls are compared.
    journal.clear();

    root.SetActive(false);
    EXPECT_FALSE(leaf.ActiveInHierarchy());
    EXPECT_TRUE(leaf.ActiveSelf());
    // Writes nothing to the journal: leaf was already disabled through root, and mid carries no
    // recorder.
    mid.SetActive(false);
    root.SetActive(true);  // leaf stays inactive under the inactive mid
    EXPECT_FALSE(leaf.ActiveInHierarchy());
    mid.SetActive(true);
    // The first call disables root and leaf, the third enables root alone, and the last enables
    // leaf. No second Awake appears.
    const Journal expected = {"root.OnDisable", "leaf.OnDisable", "root.OnEnable", "leaf.OnEnable"};
    EXPECT_EQ(journal, expected);
}

TEST(BehaviourLifecycle, AwakeWaitsForTheFirstActivation) {
    Journal journal;
    Runtime runtime;
    SceneObject& object = runtime.CreateObject("late");
    // Has to come before AddComponent, which would otherwise wake the recorder straight away.
    object.SetActive(false);
    auto& recorder = object.AddComponent<Recorder>(journal);
    recorder.SetEnabled(false);
    EXPECT_TRUE(journal.empty());
    // Produces late.Awake only. OnEnable needs both an active object and an enabled behaviour, so
    // it follows from the next call.
    object.SetActive(true);  // awake, but a disabled behaviour is not enabled
    recorder.SetEnabled(true);
    runtime.Step(0.0f);
    const Journal expected = {"late.Awake", "late.OnEnable", "late.Start", "late.Update", "late.LateUpdate"};
    EXPECT_EQ(journal, expected);
}

TEST(BehaviourLifecycle, DisabledBehaviourSkipsUpdatesButKeepsItsStart) {
    Journal journal;
    Runtime runtime;
    auto& recorder = runtime.CreateObject("b").AddComponent<Recorder>(journal);
    runtime.Step(0.0f);
    recorder.SetEnabled(false);
    // Adds no entries, so b.OnDisable is followed directly by b.OnEnable. Start already ran in the
    // first step and is not repeated after enabling.
    runtime.Step(0.0f);
    recorder.SetEnabled(true);
    runtime.Step(0.0f);
    const Journal expected = {"b.Awake",     "b.OnEnable", "b.Start",  "b.Update",    "b.LateUpdate",
                              "b.OnDisable", "b.OnEnable", "b.Update", "b.LateUpdate"};
    EXPECT_EQ(journal, expected);
}

TEST(BehaviourLifecycle, ReparentingUnderAnInactiveObjectDisables) {
    Journal journal;
    Runtime runtime;
    SceneObject& hidden = runtime.CreateObject("hidden");
    hidden.SetActive(false);
    SceneObject& mover = runtime.CreateObject("mover");
    mover.AddComponent<Recorder>(journal);
    journal.clear();
    mover.GetTransform().SetParent(&hidden.GetTransform());
    EXPECT_FALSE(mover.ActiveInHierarchy());
    // A null parent makes mover a root again. Its own active flag was never changed, so leaving
    // the inactive parent is enough to enable it.
    mover.GetTransform().SetParent(nullptr);
    const Journal expected = {"mover.OnDisable", "mover.OnEnable"};
    EXPECT_EQ(journal, expected);
}

TEST(BehaviourLifecycle, FindsComponentsInHierarchyOrder) {
    Journal journal;
    Runtime runtime;
    SceneObject& root = runtime.CreateObject("root");
    SceneObject& first = runtime.CreateObject("first", &root.GetTransform());
    SceneObject& inner = runtime.CreateObject("inner", &first.GetTransform());
    SceneObject& second = runtime.CreateObject("second", &root.GetTransform());
    // Adds the recorders in an order unlike the hierarchy's, so a search that returned them by age
    // would give second, inner, first and fail.
    for (SceneObject* object : {&second, &inner, &first}) object->AddComponent<Recorder>(journal);
    second.SetActive(false);

    auto names = [](const std::vector<Recorder*>& found) {
        std::vector<std::string> out;
        for (const Recorder* r : found) out.push_back(r->Name());
        return out;
    };
    EXPECT_EQ(names(root.GetComponentsInChildren<Recorder>()), (std::vector<std::string>{"first", "inner"}));
    EXPECT_EQ(names(root.GetComponentsInChildren<Recorder>(true)),
              (std::vector<std::string>{"first", "inner", "second"}));
    // root has no Recorder itself, so the search goes down and stops at the first match in
    // depth-first order.
    EXPECT_EQ(root.GetComponentInChildren<Recorder>()->Name(), "first");
    EXPECT_EQ(names(runtime.FindObjectsOfType<Recorder>()), (std::vector<std::string>{"first", "inner"}));
    // The upward search starts at the object itself, so inner finds its own recorder and not the
    // one on first.
    EXPECT_EQ(inner.GetComponentInParent<Recorder>()->Name(), "inner");
}
