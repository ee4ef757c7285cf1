/*
 * Tests collision volumes by their effect in the simulation: objects fall for a number of steps
 * and the height where they rest tells where a surface is. The ground's surface is at y = 0.
 * Bodies built from various volumes check size, centre and scale, while StaticVolumes drops a
 * small ball to probe volumes that have no body of their own. The remaining tests cover refused
 * sizes and a mesh without vertices.
 */
#include <functional>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "tests/physics/PhysicsFixture.h"

using namespace Platform;

namespace {
std::vector<glm::vec3> UnitCubeCorners() {
    std::vector<glm::vec3> corners;
    for (float x : {-0.5f, 0.5f})
        for (float y : {-0.5f, 0.5f})
            for (float z : {-0.5f, 0.5f}) corners.emplace_back(x, y, z);
    return corners;
}
}  // namespace

// Each kind of volume, sized, offset and scaled in local space, drops onto
// the ground: where its object's origin comes to rest shows the size Bullet
// was given.
TEST_F(PhysicsTest, VolumesRestOnTheGroundAtTheHeightOfTheirScaledSize) {
    struct Case {
        const char* name;
        glm::vec3 scale;
        std::function<void(SceneObject&)> build;
        float restHeight;
    };
    // The expected height is the distance from the object's origin down to its lowest point after
    // scaling. A unit box scaled by 3 in y gives 0.5 * 3 = 1.5, and a sphere of radius 0.5 scaled
    // by 2 gives 1.
    const Case cases[] = {
        {"tall box", glm::vec3(1),
         [&](SceneObject& o) {
             Box(o, {1, 2, 1});
         },
         1.0f},
        {"stretched box", {1, 3, 1}, [&](SceneObject& o) { Box(o); }, 1.5f},
        {"scaled sphere", {2, 2, 2}, [&](SceneObject& o) { Sphere(o, 0.5f); }, 1.0f},
        {"sphere with a raised centre", glm::vec3(1),
         [&](SceneObject& o) {
             Sphere(o, 0.5f).SetCenter({0, 0.5f, 0});
         },
         0.0f},
        {"centre scaled too",
         {1, 2, 1},
         [&](SceneObject& o) {
             // The scale of 2 moves the centre to -1 and makes the half height 1, so the bottom
             // lies 2 below the origin. An unscaled centre would give 1.5.
             Box(o).SetCenter({0, -0.5f, 0});
         },
         2.0f},
        {"standing capsule", glm::vec3(1), [&](SceneObject& o) { o.AddComponent<CapsuleCollider>(); }, 1.0f},
        {"lying capsule", glm::vec3(1),
         [&](SceneObject& o) { o.AddComponent<CapsuleCollider>().SetDirection(CapsuleCollider::Axis::X); }, 0.5f},
        {"convex mesh",
         {1, 2, 1},
         [&](SceneObject& o) { o.AddComponent<MeshCollider>().SetVertices(UnitCubeCorners()); },
         1.0f},
        {"volume on a child", glm::vec3(1),
         [&](SceneObject& o) {
             SceneObject& child = runtime.CreateObject("leg", &o.GetTransform());
             // The child's box reaches from -0.5 to -1.5 below the parent, whose own origin is
             // what gets measured.
             child.GetTransform().SetLocalPosition({0, -1, 0});
             Box(child);
         },
         1.5f},
        {"two volumes", glm::vec3(1),
         [&](SceneObject& o) {
             Box(o).SetCenter({-1, 0, 0});
             Sphere(o, 0.5f).SetCenter({1, 0, 0});
         },
         0.5f},
    };
    float x = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& object = Object(c.name, {x, 4, 0});
        // Earlier objects stay in the scene, so each case gets its own stretch of ground.
        x += 10.0f;
        object.GetTransform().SetLocalScale(c.scale);
        c.build(object);
        Body(object);
        StepPhysics(150);
        EXPECT_NEAR(object.GetTransform().Position().y, c.restHeight, 0.03f);
    }
}

// A ball dropped at x comes to rest on whatever static volume is there.
class StaticVolumes : public PhysicsTest {
protected:
    // The result is the height of the surface plus the ball's radius of 0.25, so bare ground reads
    // 0.25.
    float RestHeightAt(float x) {
        SceneObject& ball = Object("ball", {x, 6, 0});
        Sphere(ball, 0.25f);
        Body(ball);
        StepPhysics(100);
        const float height = ball.GetTransform().Position().y;
        // Removed at once, or the next ball dropped at the same x would land on this one.
        runtime.DestroyImmediate(ball);
        return height;
    }
};

TEST_F(StaticVolumes, FollowTheirTransformsWhenMovedReparentedOrDisabled) {
    SceneObject& rig = Object("rig", {0, 0, 0});
    SceneObject& platform = Object("platform", {0, 2, 0}, &rig.GetTransform());
    BoxCollider& volume = Box(platform, {2, 1, 2});
    // The platform's centre is at 2 and its half height is 0.5, so its top is at 2.5.
    EXPECT_NEAR(RestHeightAt(0), 2.75f, 0.03f);

    rig.GetTransform().SetPosition({10, 0, 0});
    EXPECT_NEAR(RestHeightAt(0), 0.25f, 0.03f);
    EXPECT_NEAR(RestHeightAt(10), 2.75f, 0.03f);

    SceneObject& tower = Object("tower", {20, 1, 0});
    // Passing false keeps the local position instead of the world position, so the platform jumps
    // to x = 20 and y = 1 + 2 = 3. Its top is then at 3.5.
    platform.GetTransform().SetParent(&tower.GetTransform(), false);
    EXPECT_NEAR(RestHeightAt(10), 0.25f, 0.03f);
    EXPECT_NEAR(RestHeightAt(20), 3.75f, 0.03f);

    // The box grows about its centre: half of 3 above y = 3 puts the top at 4.5.
    volume.SetSize({2, 3, 2});
    EXPECT_NEAR(RestHeightAt(20), 4.75f, 0.03f);

    volume.SetEnabled(false);
    EXPECT_NEAR(RestHeightAt(20), 0.25f, 0.03f);
    volume.SetEnabled(true);
    EXPECT_NEAR(RestHeightAt(20), 4.75f, 0.03f);

    // Deactivating the parent must take the child's volume out of the simulation as well.
    tower.SetActive(false);
    EXPECT_NEAR(RestHeightAt(20), 0.25f, 0.03f);
}

TEST(Colliders, RefuseSizesThatAreNotFiniteOrNegative) {
    Runtime runtime;
    SceneObject& object = runtime.CreateObject("volumes");
    // The setters themselves throw, so no body or simulation step is needed to find a bad size.
    EXPECT_THROW(object.AddComponent<BoxCollider>().SetSize({1, -1, 1}), std::invalid_argument);
    EXPECT_THROW(object.AddComponent<SphereCollider>().SetRadius(std::nanf("")), std::invalid_argument);
    EXPECT_THROW(object.AddComponent<CapsuleCollider>().SetHeight(-2.0f), std::invalid_argument);
    EXPECT_THROW(object.AddComponent<MeshCollider>().SetVertices({{0, std::nanf(""), 0}}), std::invalid_argument);
}

TEST_F(PhysicsTest, AMeshWithoutVerticesCollidesWithNothing) {
    SceneObject& object = Object("empty mesh", {0, 3, 0});
    object.AddComponent<MeshCollider>();
    Body(object);
    StepPhysics(50);
    // A body that the ground could stop would never get below zero, so a negative height shows
    // that it fell straight through.
    EXPECT_LT(object.GetTransform().Position().y, 0.0f);
}
