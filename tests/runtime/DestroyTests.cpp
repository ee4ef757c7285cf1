/*
 * Destroys objects and components from outside and from inside their own hooks, then checks which
 * hooks ran, in what order, and when handles turned empty. Destroy only queues its target, which
 * goes at the end of the next Step, while DestroyImmediate runs the closing hooks inside the call.
 * The recorded order comes from a journal that the behaviours share by reference, so each test
 * declares it before the Runtime and it outlives the teardown.
 */
#include <gtest/gtest.h>

#include "platform/runtime/Runtime.h"
#include "tests/runtime/Recorder.h"

using namespace Platform;
using Journal = std::vector<std::string>;

namespace {
// Destroys its own object from Update, now or at the end of the frame.
class SelfDestroyer : public Recorder {
public:
    SelfDestroyer(Journal& journal, bool now) : Recorder(journal), _now(now) {}
    void Update() override {
        // Recorded first, so that "Update" stands before the hooks an immediate destruction sets
        // off.
        Recorder::Update();
        Runtime& runtime = GetSceneObject().GetRuntime();
        if (_now) {
            // OnDisable and OnDestroy run inside this call, which is why "after-destroy" is the
            // last entry of the journal.
            runtime.DestroyImmediate(GetSceneObject());
            Note("after-destroy");  // still safe: memory outlives the hook
        } else {
            // Queued only, so the object still gets its LateUpdate in this frame.
            runtime.Destroy(GetSceneObject());
        }
    }

private:
    bool _now;
};
}  // namespace

TEST(Destroy, AtEndOfFrameKeepsTheObjectUntilThen) {
    Journal journal;
    Runtime runtime;
    SceneObject& object = runtime.CreateObject("doomed");
    object.AddComponent<SelfDestroyer>(journal, false);
    Handle<SceneObject> handle(object);
    // Render comes after LateUpdate, so this looks at the handle late in the frame but before the
    // queued destruction.
    runtime.AddSystem(FramePhase::Render, [&](float) { EXPECT_TRUE(handle) << "gone before the end of the frame"; });
    runtime.Step(0.0f);
    EXPECT_FALSE(handle);
    const Journal expected = {"doomed.Awake",      "doomed.OnEnable",  "doomed.Start",    "doomed.Update",
                              "doomed.LateUpdate", "doomed.OnDisable", "doomed.OnDestroy"};
    EXPECT_EQ(journal, expected);
    EXPECT_EQ(runtime.ObjectCount(), 0u);
}

TEST(Destroy, NowEmptiesHandlesAtOnceAndSkipsLaterHooks) {
    Journal journal;
    Runtime runtime;
    SceneObject& object = runtime.CreateObject("doomed");
    auto& behaviour = object.AddComponent<SelfDestroyer>(journal, true);
    // A handle to the component, although the object is what gets destroyed: its components'
    // handles must empty with it.
    Handle<SelfDestroyer> handle(behaviour);
    runtime.Step(0.0f);
    EXPECT_FALSE(handle);
    const Journal expected = {"doomed.Awake",     "doomed.OnEnable",  "doomed.Start",        "doomed.Update",
                              "doomed.OnDisable", "doomed.OnDestroy", "doomed.after-destroy"};
    // There is no LateUpdate here, unlike in the end-of-frame case, because the object was gone
    // before that phase.
    EXPECT_EQ(journal, expected);
}

TEST(Destroy, TheWholeSubtreeGetsEachHookOnce) {
    Journal journal;
    Runtime runtime;
    SceneObject& root = runtime.CreateObject("root");
    SceneObject& child = runtime.CreateObject("child", &root.GetTransform());
    SceneObject& hidden = runtime.CreateObject("hidden", &root.GetTransform());
    // Made inactive before its Recorder is added, so that adding the component does not wake it.
    hidden.SetActive(false);
    root.AddComponent<Recorder>(journal);
    child.AddComponent<Recorder>(journal);
    hidden.AddComponent<Recorder>(journal);
    runtime.Step(0.0f);
    // Drops the Awake, OnEnable and Start entries, so the comparison begins with the frame that
    // destroys.
    journal.clear();

    Handle<SceneObject> childHandle(child);
    runtime.Destroy(root);
    runtime.Destroy(root);   // twice: a no-op
    runtime.Destroy(child);  // already going with its parent
    runtime.Step(0.0f);
    // The frame still runs for them; the inactive object was never awake, so
    // it gets no hooks at all.
    const Journal expected = {"root.Update",    "child.Update",    "root.LateUpdate", "child.LateUpdate",
                              "root.OnDisable", "child.OnDisable", "root.OnDestroy",  "child.OnDestroy"};
    // The closing hooks go through the subtree one kind at a time, parent before child: both
    // OnDisable calls come before the first OnDestroy.
    EXPECT_EQ(journal, expected);
    EXPECT_FALSE(childHandle);
}

TEST(Destroy, DestroyingAComponentLeavesTheObject) {
    Journal journal;
    Runtime runtime;
    SceneObject& object = runtime.CreateObject("keeper");
    auto& recorder = object.AddComponent<Recorder>(journal);
    Handle<Recorder> handle(recorder);
    runtime.Destroy(recorder);
    // Destroying a component waits for the end of the frame just as destroying an object does.
    EXPECT_TRUE(handle);
    runtime.Step(0.0f);
    EXPECT_FALSE(handle);
    EXPECT_EQ(object.GetComponent<Recorder>(), nullptr);
    EXPECT_TRUE(Handle<SceneObject>(object));
}

TEST(Destroy, HooksThatDestroyOthersAreSafe) {
    // OnDestroy of one object destroying another, already-listed object.
    struct Chain : Behaviour {
        Handle<SceneObject> other;
        // Points outside the component, because the count is read after both components are gone.
        int* destroyed;
        void OnDestroy() override {
            ++*destroyed;
            // The two objects point at each other, so this can reach one that is already being
            // destroyed. The handle check and the runtime together must end the cycle.
            if (other) GetSceneObject().GetRuntime().DestroyImmediate(*other);
        }
    };
    int destroyed = 0;
    Runtime runtime;
    SceneObject& a = runtime.CreateObject("a");
    SceneObject& b = runtime.CreateObject("b");
    auto& chainA = a.AddComponent<Chain>();
    auto& chainB = b.AddComponent<Chain>();
    chainA.other = b;
    chainA.destroyed = chainB.destroyed = &destroyed;
    chainB.other = a;
    runtime.Destroy(a);
    runtime.Destroy(b);
    runtime.Step(0.0f);
    // Two means one OnDestroy for each object, although both were queued and each also tries to
    // destroy the other.
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(runtime.ObjectCount(), 0u);
}

TEST(Handles, ReadEmptyAfterDestructionAndCompareByIdentity) {
    Runtime runtime;
    SceneObject& object = runtime.CreateObject("target");
    Handle<SceneObject> first(object), second(object);
    Handle<Transform> transform(object.GetTransform());
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->Name(), "target");
    runtime.DestroyImmediate(object);
    EXPECT_FALSE(first);
    EXPECT_FALSE(transform);
    EXPECT_EQ(first.Get(), nullptr);
    // An emptied handle equals nullptr, just like one that never had a target.
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(Handle<SceneObject>(), nullptr);
}
