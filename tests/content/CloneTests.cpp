/*
 * Checks what Instantiate copies and what it shares, for templates loaded from content, for live
 * scene objects and for typed component references. The central rule is that a reference to
 * something inside the cloned tree is redirected to the matching part of the clone, while assets
 * and objects outside the tree keep their identity. Most tests follow the partner links between
 * Spinner components or invoke onDone and see whose objects react. The scene-based tests must add
 * the scenes to the build before loading one.
 */
#include <gtest/gtest.h>

#include "platform/content/Instantiate.h"
#include "tests/content/ContentFixture.h"

using namespace Platform;

namespace ContentTest {
namespace {

// Compares each axis on its own with a tolerance of 1e-4, enough for rounding in rotation and
// parent conversions.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// The child and its Spinner must both exist, because neither lookup is checked for null.
Spinner& SpinnerOf(SceneObject& root, const char* child) {
    return *root.GetTransform().Find(child)->GetSceneObject().GetComponent<Spinner>();
}

class CloneTest : public ContentFixture {
protected:
    const Template& Wheel() { return *library->FindTemplate("props/Wheel"); }
};

TEST_F(CloneTest, TemplateCloneRemapsInsideAndKeepsAssets) {
    SceneObject& wheel = Instantiate(Wheel(), {5, 0, 0}, EulerToQuaternion({0, 90, 0}));
    ExpectNear(wheel.GetTransform().Position(), {5, 0, 0});
    ExpectNear(wheel.GetTransform().EulerAngles(), {0, 90, 0});
    EXPECT_EQ(wheel.GetTransform().Parent(), nullptr);

    Spinner& hub = *wheel.GetComponent<Spinner>();
    Spinner& rim = SpinnerOf(wheel, "Rim");
    // The links are checked in both directions, so a reference from parent to child and one from
    // child to parent both have to be redirected.
    EXPECT_EQ(hub.partner.Get(), &rim);
    EXPECT_EQ(rim.partner.Get(), &hub);
    EXPECT_EQ(hub.pivot.Get(), wheel.GetTransform().Find("Axle"));
    EXPECT_EQ(hub.counter.Get(), library->FindAsset("cref/Money")) << "assets are shared, never copied";
    // Invoking the event shows that its listener was redirected too: the clone's own rim does the
    // spin.
    hub.onDone.Invoke();
    EXPECT_EQ(rim.spins, 1);
}

TEST_F(CloneTest, EveryCloneReferencesOnlyItself) {
    SceneObject& first = Instantiate(Wheel(), {0, 0, 0}, glm::quat(1, 0, 0, 0));
    SceneObject& second = Instantiate(Wheel(), {9, 0, 0}, glm::quat(1, 0, 0, 0));
    // With two clones alive, a link left pointing at the template or at the first clone would show
    // up here or in the spin counts below.
    EXPECT_EQ(second.GetComponent<Spinner>()->partner.Get(), &SpinnerOf(second, "Rim"));
    second.GetComponent<Spinner>()->onDone.Invoke();
    EXPECT_EQ(SpinnerOf(first, "Rim").spins, 0);
    EXPECT_EQ(SpinnerOf(second, "Rim").spins, 1);
}

TEST_F(CloneTest, AsAChildTheTemplatesLocalPoseIsKept) {
    SceneObject& holder = runtime.CreateObject("Holder");
    holder.GetTransform().SetPosition({0, 10, 0});
    // Given only a parent, the template's pose is read as local, so a height of 0.5 under a holder
    // at 10 ends up at 10.5 in the world.
    SceneObject& wheel = Instantiate(Wheel(), holder.GetTransform());
    EXPECT_EQ(wheel.GetTransform().Parent(), &holder.GetTransform());
    ExpectNear(wheel.GetTransform().LocalPosition(), {0, 0.5f, 0});
    ExpectNear(wheel.GetTransform().LocalEulerAngles(), {0, 45, 0});
    ExpectNear(wheel.GetTransform().Position(), {0, 10.5f, 0});

    // Given a position as well, that position is in world space, and the local one is worked out
    // from the parent: 0 - 10 gives -10 on y.
    SceneObject& placed = Instantiate(Wheel(), {3, 0, 0}, glm::quat(1, 0, 0, 0), holder.GetTransform());
    EXPECT_EQ(placed.GetTransform().Parent(), &holder.GetTransform());
    ExpectNear(placed.GetTransform().Position(), {3, 0, 0});
    ExpectNear(placed.GetTransform().LocalPosition(), {3, -10, 0});
}

TEST_F(CloneTest, ClonesWakeWithReferencesSet) {
    SceneObject& wheel = Instantiate(Wheel());
    const Spinner& hub = *wheel.GetComponent<Spinner>();
    EXPECT_EQ(hub.awakeCount, 1);
    // Recorded by the component during its own wake-up, so it shows that references were filled in
    // before that and not merely by the time Instantiate returned.
    EXPECT_TRUE(hub.awakeSawPartner);
    // Without a pose the root takes the template's own.
    ExpectNear(wheel.GetTransform().Position(), {0, 0.5f, 0});
}

TEST_F(CloneTest, LiveTreeCloneRemapsFieldsRecordsAndEvents) {
    library->AddScenesToBuild(runtime);
    runtime.LoadScene(1);
    SceneObject& board = *Find("Board");
    SceneObject& copy = Instantiate(board, {0, 0, 0}, glm::quat(1, 0, 0, 0));

    Spinner& spinner = *copy.GetComponent<Spinner>();
    // The copy must be a component of its own, or the comparisons with the board below would pass
    // trivially.
    EXPECT_NE(&spinner, board.GetComponent<Spinner>());
    EXPECT_EQ(spinner.partner.Get(), &SpinnerOf(copy, "Helper"));
    EXPECT_EQ(SpinnerOf(copy, "Helper").partner.Get(), &spinner);
    EXPECT_FALSE(SpinnerOf(copy, "Helper").Enabled()) << "the enabled flag is copied";
    EXPECT_FALSE(copy.GetTransform().Find("Hidden")->GetSceneObject().ActiveSelf()) << "the active flag is copied";
    // Hidden is inactive, so this also shows that inactive children take part in the redirecting.
    EXPECT_EQ(spinner.target.Get(), &copy.GetTransform().Find("Hidden")->GetSceneObject());
    EXPECT_FLOAT_EQ(spinner.speed, 2.5f);
    EXPECT_EQ(spinner.curve, board.GetComponent<Spinner>()->curve);
    EXPECT_EQ(copy.GetComponent<Plain>()->reward.where.Get(), &copy.GetTransform().Find("Pivot")->GetSceneObject())
        << "references inside records are remapped too";
    EXPECT_EQ(copy.GetComponent<Plain>()->money, board.GetComponent<Plain>()->money);

    spinner.onDone.Invoke();
    EXPECT_TRUE(copy.GetTransform().Find("Hidden")->GetSceneObject().ActiveSelf());
    // Find returns the first match in root order, here the original board's object and not the
    // copy's of the same name.
    EXPECT_FALSE(Find("Hidden")->ActiveSelf()) << "the original's objects are not touched";
    EXPECT_EQ(copy.GetTransform().Find("Log")->GetSceneObject().GetComponent<Recorder>()->log.size(), 3u);
    EXPECT_TRUE(Find("Log")->GetComponent<Recorder>()->log.empty());
    // One invocation raises the shared counter once, even though the event's scene targets were
    // redirected to the copy.
    EXPECT_EQ(library->Load<Counter>("cref/Money")->raised, 1) << "the asset target stays the shared asset";
}

TEST_F(CloneTest, ReferencesOutsideTheClonedTreeStay) {
    library->AddScenesToBuild(runtime);
    runtime.LoadScene(1);
    SceneObject& helper = *Find("Helper");
    // Only the helper is cloned. Its partner sits on the board, outside the cloned tree, so there
    // is no counterpart to redirect to.
    SceneObject& copy = Instantiate(helper, Find("Board")->GetTransform());
    EXPECT_EQ(copy.GetComponent<Spinner>()->partner.Get(), Find("Board")->GetComponent<Spinner>());
}

TEST_F(CloneTest, TypedClones) {
    const Settings& settings = *library->Load<Settings>("Settings");
    Spinner& hub = Instantiate(settings.spinnerTemplate, glm::vec3(1, 2, 3), glm::quat(1, 0, 0, 0));
    ExpectNear(hub.GetTransform().Position(), {1, 2, 3});
    // Cloning from a component copies its whole object, children included, which is why the new
    // Rim can be found below.
    Spinner& again = Instantiate(hub);
    EXPECT_NE(&again, &hub);
    EXPECT_EQ(again.partner.Get(), &SpinnerOf(again.GetSceneObject(), "Rim"));
    // A live clone without a pose keeps the original's world pose.
    ExpectNear(again.GetTransform().Position(), {1, 2, 3});
    // An empty reference is refused with an exception and does not yield an empty object.
    EXPECT_THROW(Instantiate(TemplateRef<Spinner>()), std::invalid_argument);
}

// Deliberately left out of type registration, so cloning has no description of it to work from.
class Unregistered : public Behaviour {};

TEST_F(CloneTest, UnregisteredComponentsRefuseWithoutLeavingAnything) {
    SceneObject& original = runtime.CreateObject("Original");
    // Placed on a child so that the refusal has to cover the whole tree and not just the root.
    runtime.CreateObject("Child", &original.GetTransform()).AddComponent<Unregistered>();
    // Counted after the original and its child exist, so an equal count afterwards means the
    // failed clone left no partial copy of the root.
    const std::size_t before = runtime.ObjectCount();
    EXPECT_THROW(Instantiate(original), std::invalid_argument);
    EXPECT_EQ(runtime.ObjectCount(), before);
}

}  // namespace
}  // namespace ContentTest
