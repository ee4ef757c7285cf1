/*
 * Checks how a Transform turns local poses into world poses and back, against vectors worked out
 * by hand. The first two tests pin the angle conventions and the Euler conversion by themselves.
 * The others create objects in a Runtime, set poses through one Transform and read them back in
 * local or world terms, alone or under a parent. Their arithmetic rests on the conventions of the
 * first test: yaw 90 sends +z to +x and +x to -z.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "platform/runtime/Runtime.h"

using namespace Platform;

namespace {
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << "x";
    EXPECT_NEAR(actual.y, expected.y, tolerance) << "y";
    EXPECT_NEAR(actual.z, expected.z, tolerance) << "z";
}
}  // namespace

TEST(Transform, EulerAnglesFollowTheGameConventions) {
    struct Case {
        glm::vec3 euler;
        glm::vec3 forward;
    };
    // Yaw turns forward (+z) towards right (+x); positive pitch looks down.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 1}},   {{0, 90, 0}, {1, 0, 0}}, {{0, 180, 0}, {0, 0, -1}},
        {{90, 0, 0}, {0, -1, 0}}, {{0, 0, 90}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        const glm::quat q = EulerToQuaternion(c.euler);
        ExpectNear(q * glm::vec3(0, 0, 1), c.forward);
    }
    // Roll turns right towards up.
    ExpectNear(EulerToQuaternion({0, 0, 90}) * glm::vec3(1, 0, 0), {0, 1, 0});
}

TEST(Transform, EulerRoundTripsIntoZeroTo360) {
    const glm::vec3 cases[] = {{10, 20, 30}, {-10, 200, 350}, {45, 0, 0}, {0, 359, 1}, {80, -90, 10}};
    for (const glm::vec3& euler : cases) {
        const glm::vec3 back = QuaternionToEuler(EulerToQuaternion(euler));
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            // The range is half open: 360 has to come back as 0. Adding 360 to a tiny negative
            // angle such as -0.000001 rounds to exactly 360 in a float, which this check would
            // catch.
            EXPECT_LT(back[i], 360.0f);
        }
        // Different Euler triples can describe one rotation, so the rotations are compared, not
        // the angles. q and -q are the same rotation too: -10 returned as 350 moves the half angle
        // from -5 to 175 degrees and flips the sign, hence the absolute value.
        const glm::quat a = EulerToQuaternion(euler), b = EulerToQuaternion(back);
        EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f) << euler.x << "," << euler.y << "," << euler.z;
    }
}

TEST(Transform, NestedPoseAgainstHandComputedValues) {
    Runtime runtime;
    Transform& parent = runtime.CreateObject("parent").GetTransform();
    parent.SetLocalPosition({10, 0, 0});
    parent.SetLocalEulerAngles({0, 90, 0});
    parent.SetLocalScale({2, 2, 2});
    Transform& child = runtime.CreateObject("child", &parent).GetTransform();
    child.SetLocalPosition({0, 1, 1});
    child.SetLocalScale({1, 3, 1});

    // Local (0,1,1) scaled by 2 -> (0,2,2); yaw 90 maps +z to +x -> (2,2,0); then +10 on x.
    ExpectNear(child.Position(), {12, 2, 0});
    ExpectNear(child.LossyScale(), {2, 6, 2});
    ExpectNear(child.Forward(), {1, 0, 0});
    ExpectNear(child.Right(), {0, 0, -1});
    ExpectNear(child.Up(), {0, 1, 0});
    ExpectNear(parent.TransformPoint({0, 0, 1}), {12, 0, 0});
    // The inverse undoes the steps in reverse order: minus 10 on x gives (2,2,0), turning back
    // gives (0,2,2), halving gives (0,1,1).
    ExpectNear(parent.InverseTransformPoint({12, 2, 0}), {0, 1, 1});
    // Directions take the rotation alone; the scale of 2 and the offset of 10 leave no trace.
    ExpectNear(parent.TransformDirection({0, 0, 1}), {1, 0, 0});
    ExpectNear(parent.InverseTransformDirection({1, 0, 0}), {0, 0, 1});

    // Setting the world position goes back through the parent.
    child.SetPosition({10, 0, 4});
    // (10,0,4) less the parent's position is (0,0,4); turned back by the yaw it is (-4,0,0), and
    // halved (-2,0,0).
    ExpectNear(child.LocalPosition(), {-2, 0, 0});
}

TEST(Transform, ReparentingKeepsTheWorldPoseOrTheLocalPose) {
    Runtime runtime;
    Transform& anchor = runtime.CreateObject("anchor").GetTransform();
    anchor.SetPosition({5, 0, 0});
    anchor.SetEulerAngles({0, 90, 0});
    Transform& keepWorld = runtime.CreateObject("world").GetTransform();
    keepWorld.SetPosition({5, 0, 3});
    Transform& keepLocal = runtime.CreateObject("local").GetTransform();
    keepLocal.SetPosition({5, 0, 3});

    // With true the local pose is recomputed: (5,0,3) lies (0,0,3) from the anchor, which the
    // inverse yaw turns into (-3,0,0).
    keepWorld.SetParent(&anchor, true);
    ExpectNear(keepWorld.Position(), {5, 0, 3});
    ExpectNear(keepWorld.LocalPosition(), {-3, 0, 0});
    ExpectNear(keepWorld.EulerAngles(), {0, 0, 0}, 1e-3f);

    // With false the local numbers stay and the object moves: the yaw turns (5,0,3) into (3,0,-5),
    // and the anchor adds 5 on x.
    keepLocal.SetParent(&anchor, false);
    ExpectNear(keepLocal.LocalPosition(), {5, 0, 3});
    ExpectNear(keepLocal.Position(), {8, 0, -5});

    anchor.SetPosition({0, 0, 0});  // children follow
    ExpectNear(keepWorld.Position(), {0, 0, 3});
    EXPECT_EQ(anchor.ChildCount(), 2);
    EXPECT_EQ(&anchor.GetChild(1), &keepLocal);
    keepLocal.SetSiblingIndex(0);
    EXPECT_EQ(&anchor.GetChild(0), &keepLocal);
    EXPECT_EQ(anchor.Find("world"), &keepWorld);
}

TEST(Transform, ParentingIntoItsOwnSubtreeIsRefused) {
    Runtime runtime;
    Transform& root = runtime.CreateObject("root").GetTransform();
    Transform& child = runtime.CreateObject("child", &root).GetTransform();
    // Either call would close a loop in the parent chain. A refused call must also leave the
    // hierarchy as it was, so child still hangs under root.
    EXPECT_THROW(root.SetParent(&child), std::invalid_argument);
    EXPECT_THROW(root.SetParent(&root), std::invalid_argument);
    EXPECT_EQ(child.Parent(), &root);
}

TEST(Transform, TurningAboutOwnAxesAndLooking) {
    Runtime runtime;
    Transform& t = runtime.CreateObject("t").GetTransform();
    t.SetEulerAngles({0, 90, 0});
    t.Rotate({90, 0, 0}, Space::Self);  // pitch about the turned x axis (world -z)
    // The space matters here: a pitch about the world x axis would leave forward at (1,0,0), which
    // lies on that axis.
    ExpectNear(t.Forward(), {0, -1, 0});
    t.SetRotation(glm::quat(1, 0, 0, 0));
    t.Rotate({0, 90, 0}, Space::World);
    ExpectNear(t.Forward(), {1, 0, 0});

    t.SetPosition({0, 0, 0});
    t.LookAt({0, 0, -10});
    ExpectNear(t.Forward(), {0, 0, -1});
    // The offset from the pivot, (-1,0,0), turns into (1,0,0) and puts the object at (2,0,0); its
    // own forward turns by the same half circle.
    t.RotateAround({1, 0, 0}, {0, 1, 0}, 180.0f);
    ExpectNear(t.Position(), {2, 0, 0});
    ExpectNear(t.Forward(), {0, 0, 1});

    const std::uint64_t before = t.ChangeCount();
    t.Translate({0, 0, 1});
    ExpectNear(t.Position(), {2, 0, 1});
    t.Position();
    EXPECT_GT(t.ChangeCount(), before);
}
