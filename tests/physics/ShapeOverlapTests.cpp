#include <random>

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>
#include <gtest/gtest.h>

#include "platform/physics/detail/ShapeOverlap.h"

using namespace Platform;

namespace {
// Bullet's own contact search: the distance between the two shapes,
// negative when they overlap.
btScalar BulletDistance(const btConvexShape& a, const btTransform& poseA, const btConvexShape& b,
                        const btTransform& poseB) {
    btVoronoiSimplexSolver simplex;
    btGjkEpaPenetrationDepthSolver penetration;
    btGjkPairDetector detector(&a, &b, &simplex, &penetration);
    btGjkPairDetector::ClosestPointInput input;
    input.m_transformA = poseA;
    input.m_transformB = poseB;
    btPointCollector result;
    detector.getClosestPoints(input, result, nullptr);
    return result.m_hasResult ? result.m_distance : BT_LARGE_FLOAT;
}
}  // namespace

// The direct tests agree with Bullet's general search on every pair of
// turned spheres and boxes of many sizes, except where they almost touch:
// Bullet rounds a box's edges and corners by its collision margin, so near
// them it finds a gap of up to that margin where the box itself reaches.
TEST(ShapeOverlap, AgreesWithBulletsContactSearchForSpheresAndBoxes) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> size(0.1f, 1.5f), place(-2.5f, 2.5f), turn(-1.0f, 1.0f);
    auto pose = [&] {
        btQuaternion rotation(turn(random), turn(random), turn(random), turn(random) + 1.5f);
        rotation.normalize();
        return btTransform(rotation, btVector3(place(random), place(random), place(random)));
    };
    const btScalar margin = CONVEX_DISTANCE_MARGIN;
    int overlapping = 0, apart = 0;
    for (int i = 0; i < 3000; ++i) {
        btBoxShape boxA(btVector3(size(random), size(random), size(random)));
        btBoxShape boxB(btVector3(size(random), size(random), size(random)));
        btSphereShape sphereA(size(random)), sphereB(size(random));
        const btConvexShape* a = i % 3 == 0 ? static_cast<const btConvexShape*>(&sphereA) : &boxA;
        const btConvexShape* b = i % 3 == 1 ? static_cast<const btConvexShape*>(&sphereB) : &boxB;
        const btTransform poseA = pose(), poseB = pose();
        const btScalar distance = BulletDistance(*a, poseA, *b, poseB);
        if (std::abs(distance) < margin) continue;
        const std::optional<bool> overlap = PlainShapesOverlap(*a, poseA, *b, poseB);
        ASSERT_TRUE(overlap.has_value());
        EXPECT_EQ(*overlap, distance < 0.0f) << "pair " << i << ", Bullet's distance " << distance;
        (distance < 0.0f ? overlapping : apart) += 1;
    }
    // Both answers came up often enough to mean something.
    EXPECT_GT(overlapping, 300);
    EXPECT_GT(apart, 300);
}

TEST(ShapeOverlap, LeavesOtherShapesToBullet) {
    btSphereShape sphere(1.0f);
    btCapsuleShape capsule(0.5f, 1.0f);
    EXPECT_FALSE(
        PlainShapesOverlap(sphere, btTransform::getIdentity(), capsule, btTransform::getIdentity()).has_value());
    EXPECT_FALSE(HasPlainShape(capsule));
    EXPECT_TRUE(HasPlainShape(sphere));
}
