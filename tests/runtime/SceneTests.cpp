/*
 * Registers scenes as callbacks that fill them, loads them by position and checks what is torn
 * down, what is built and what survives. A load asked for outside a frame happens at once, while
 * one asked for from Update waits for the end of the frame. Kept objects move to a scene of their
 * own, which loading does not empty.
 */
#include <gtest/gtest.h>

#include "platform/runtime/Runtime.h"
#include "tests/runtime/Recorder.h"

using namespace Platform;

namespace {
class SceneSwitcher : public Behaviour {
public:
    int target = 1;
    // Asks on each Update, but gets only one, since its own scene is replaced at the end of that
    // frame.
    void Update() override { GetSceneObject().GetRuntime().LoadScene(target); }
};
}  // namespace

TEST(Scenes, LoadingReplacesTheActiveSceneAndKeepsKeptObjects) {
    std::vector<std::string> journal;
    Runtime runtime;
    // Positions follow the order of registration: "logo" is 0 and "game" is 1, the switcher's
    // target.
    runtime.AddSceneToBuild("logo", [&](Runtime& r, Scene&) {
        r.CreateObject("switcher").AddComponent<SceneSwitcher>();
        r.CreateObject("logo-thing").AddComponent<Recorder>(journal);
    });
    runtime.AddSceneToBuild("game",
                            [&](Runtime& r, Scene&) { r.CreateObject("game-thing").AddComponent<Recorder>(journal); });
    std::vector<std::string> loaded;
    runtime.OnSceneLoaded([&](Scene& scene) { loaded.push_back(scene.Name()); });

    runtime.LoadScene(0);
    EXPECT_EQ(runtime.ActiveScene().Name(), "logo");
    EXPECT_EQ(runtime.ActiveScene().BuildIndex(), 0);
    SceneObject& survivor = runtime.CreateObject("survivor");
    runtime.KeepAcrossSceneLoads(survivor);
    Handle<SceneObject> survivorHandle(survivor);
    // Drops the Awake and OnEnable entries made while "logo" was loading.
    journal.clear();

    runtime.Step(0.0f);  // the switcher asks for scene 1; it loads at the end of the frame
    EXPECT_EQ(runtime.ActiveScene().Name(), "game");
    EXPECT_EQ(runtime.ActiveScene().BuildIndex(), 1);
    EXPECT_TRUE(survivorHandle);
    EXPECT_EQ(survivor.GetScene(), &runtime.KeptScene());
    EXPECT_EQ(loaded, (std::vector<std::string>{"logo", "game"}));
    const std::vector<std::string> expected = {"logo-thing.Start",     "logo-thing.Update",    "logo-thing.LateUpdate",
                                               "logo-thing.OnDisable", "logo-thing.OnDestroy", "game-thing.Awake",
                                               "game-thing.OnEnable"};
    // The old scene is torn down completely before the new one wakes. "game-thing" has no Start
    // yet, because that waits for its first frame.
    EXPECT_EQ(journal, expected);
    // The survivor and "game-thing"; the switcher and "logo-thing" went with their scene.
    EXPECT_EQ(runtime.ObjectCount(), 2u);
}

TEST(Scenes, AnIndexOutsideTheBuildIsAClearError) {
    Runtime runtime;
    runtime.AddSceneToBuild("only", [](Runtime&, Scene&) {});
    try {
        // With one scene registered only position 0 exists, so 1 is the first one outside.
        runtime.LoadScene(1);
        FAIL();
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "no scene at build position 1 (the build has 1)");
    }
}

TEST(Scenes, KeepingAChildReRootsIt) {
    Runtime runtime;
    SceneObject& parent = runtime.CreateObject("parent");
    SceneObject& child = runtime.CreateObject("child", &parent.GetTransform());
    child.GetTransform().SetLocalPosition({1, 2, 3});
    runtime.KeepAcrossSceneLoads(child);
    EXPECT_EQ(child.GetTransform().Parent(), nullptr);
    // The position must be the same after the child loses its parent, which was never moved.
    EXPECT_EQ(child.GetTransform().Position(), glm::vec3(1, 2, 3));
    // Only the child is kept; the parent stays behind in its own scene.
    EXPECT_EQ(runtime.KeptScene().RootObjects().size(), 1u);
}
