/*
 * Decides by direct geometry whether two spheres or boxes meet, with one test for each mix of the
 * two. PlainShapesOverlap checks both shape types before it picks a test, which is what makes the
 * unchecked casts in Radius and HalfExtents valid. Shapes that just touch count as overlapping in
 * all three tests.
 */
#include "platform/physics/detail/ShapeOverlap.h"

#include <cmath>

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

namespace Platform {

namespace {

bool IsSphereOrBox(const btCollisionShape& shape) {
    return shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE || shape.getShapeType() == BOX_SHAPE_PROXYTYPE;
}

btScalar Radius(const btCollisionShape& sphere) { return static_cast<const btSphereShape&>(sphere).getRadius(); }

// Bullet keeps a box's inner extents less its collision margin; adding the margin back gives the
// full box.
btVector3 HalfExtents(const btCollisionShape& box) {
    return static_cast<const btBoxShape&>(box).getHalfExtentsWithMargin();
}

// Compares squares to spare a root: radii 1 and 2 with centres 3 apart give 9 <= 9, an overlap.
bool SpheresOverlap(btScalar radiusA, const btVector3& centreA, btScalar radiusB, const btVector3& centreB) {
    const btScalar reach = radiusA + radiusB;
    return (centreA - centreB).length2() <= reach * reach;
}

// The point of the box nearest the centre, measured in the box's own axes.
bool SphereAndBoxOverlap(btScalar radius, const btVector3& centre, const btVector3& halfExtents,
                         const btTransform& boxPose) {
    const btVector3 local = boxPose.invXform(centre);
    // Clamps the centre to the box on each axis. With half extents of 1, a centre at (3, 0, 0)
    // gives (1, 0, 0), so a radius of 2 just reaches it. A centre inside the box stays as it is,
    // at distance zero, and so overlaps at any radius.
    btVector3 nearest = local;
    nearest.setMax(-halfExtents);
    nearest.setMin(halfExtents);
    return (local - nearest).length2() <= radius * radius;
}

// Separating axes of two boxes: the three faces of each, and the nine
// crossings of their edges. Boxes overlap unless one of them parts them.
bool BoxesOverlap(const btVector3& extentsA, const btTransform& poseA, const btVector3& extentsB,
                  const btTransform& poseB) {
    const btMatrix3x3& axesA = poseA.getBasis();
    const btMatrix3x3& axesB = poseB.getBasis();
    // B's axes and centre in A's frame.
    const btMatrix3x3 r = axesA.transposeTimes(axesB);
    const btVector3 t = axesA.transpose() * (poseB.getOrigin() - poseA.getOrigin());
    // A small allowance keeps nearly parallel edges from giving a null axis
    // that would seem to part the boxes.
    constexpr btScalar parallel = 1e-6f;
    btMatrix3x3 absR;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) absR[i][j] = std::abs(r[i][j]) + parallel;

    // A's face axes: r[i][j] is the dot product of A's axis i and B's axis j, so row i gives how
    // far B reaches along that axis.
    for (int i = 0; i < 3; ++i) {
        const btScalar reachB = extentsB[0] * absR[i][0] + extentsB[1] * absR[i][1] + extentsB[2] * absR[i][2];
        if (std::abs(t[i]) > extentsA[i] + reachB) return false;
    }
    // B's face axes: column j of r is B's axis j seen from A, so t is projected onto it first.
    for (int j = 0; j < 3; ++j) {
        const btScalar reachA = extentsA[0] * absR[0][j] + extentsA[1] * absR[1][j] + extentsA[2] * absR[2][j];
        const btScalar distance = std::abs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]);
        if (distance > reachA + extentsB[j]) return false;
    }
    // Crossed edges, A's axis i with B's axis j. The axis is not of unit length, but distance and
    // reaches are scaled alike, so the comparison still holds.
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const btScalar reachA = extentsA[i1] * absR[i2][j] + extentsA[i2] * absR[i1][j];
            const btScalar reachB = extentsB[j1] * absR[i][j2] + extentsB[j2] * absR[i][j1];
            const btScalar distance = std::abs(t[i2] * r[i1][j] - t[i1] * r[i2][j]);
            if (distance > reachA + reachB) return false;
        }
    }
    return true;
}

}  // namespace

// Looks one level deep: a compound inside a compound is refused, while one with no children
// passes.
bool HasPlainShape(const btCollisionShape& shape) {
    if (shape.getShapeType() != COMPOUND_SHAPE_PROXYTYPE) return IsSphereOrBox(shape);
    const auto& compound = static_cast<const btCompoundShape&>(shape);
    for (int i = 0; i < compound.getNumChildShapes(); ++i)
        if (!IsSphereOrBox(*compound.getChildShape(i))) return false;
    return true;
}

std::optional<bool> PlainShapesOverlap(const btCollisionShape& a, const btTransform& poseA, const btCollisionShape& b,
                                       const btTransform& poseB) {
    // Compounds get no answer here, even those HasPlainShape accepts; their children have to be
    // passed one at a time, each with its own world pose.
    if (!IsSphereOrBox(a) || !IsSphereOrBox(b)) return std::nullopt;
    const bool sphereA = a.getShapeType() == SPHERE_SHAPE_PROXYTYPE;
    const bool sphereB = b.getShapeType() == SPHERE_SHAPE_PROXYTYPE;
    if (sphereA && sphereB) return SpheresOverlap(Radius(a), poseA.getOrigin(), Radius(b), poseB.getOrigin());
    if (sphereA) return SphereAndBoxOverlap(Radius(a), poseA.getOrigin(), HalfExtents(b), poseB);
    if (sphereB) return SphereAndBoxOverlap(Radius(b), poseB.getOrigin(), HalfExtents(a), poseA);
    return BoxesOverlap(HalfExtents(a), poseA, HalfExtents(b), poseB);
}

}  // namespace Platform
