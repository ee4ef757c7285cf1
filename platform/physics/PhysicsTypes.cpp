/*
 * Tells the content registry how to build the physics components from level data. Each
 * registration gives a component its name, binds field names straight to its members and, apart
 * from the abstract Collider, adds a check that reports unusable values through the ReadContext.
 * Loaded values thus reach the members without passing through a setter, and the check is what
 * catches a bad one. The axis enum is registered before the capsule that uses it, and Collider
 * before the kinds that name it as their base.
 */
#include "platform/physics/PhysicsTypes.h"

#include <cmath>
#include <string>

#include "platform/content/FieldChecks.h"
#include "platform/content/FieldCodec.h"
#include "platform/content/ReadContext.h"
#include "platform/content/TypeRegistry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"

namespace Platform {

// The member pointers below are taken in the scope of this struct, so a component that keeps those
// members private has to name it as a friend.
struct PhysicsTypeRegistration {
    static void Register() {
        TypeRegistry& registry = TypeRegistry::Instance();
        registry.RegisterEnum<CapsuleCollider::Axis>(
            "CapsuleDirection",
            {{"X", CapsuleCollider::Axis::X}, {"Y", CapsuleCollider::Axis::Y}, {"Z", CapsuleCollider::Axis::Z}});

        registry.RegisterComponent<RigidBody>("RigidBody", [](TypeBuilder<RigidBody>& type) {
            type.Field("mass", &RigidBody::_mass)
                .Field("drag", &RigidBody::_drag)
                .Field("angularDrag", &RigidBody::_angularDrag)
                .Field("useGravity", &RigidBody::_useGravity)
                .Field("isKinematic", &RigidBody::_isKinematic)
                .Field("freezeRotation", &RigidBody::_freezeRotation)
                .Field("collideWithDynamicBodies", &RigidBody::_collideWithDynamicBodies)
                .Method("WakeUp", &RigidBody::WakeUp)
                .Validate([](const RigidBody& body, ReadContext& context) {
                    // The negated comparison is also true for NaN, which fails every >=; infinity
                    // passes it and is caught by isfinite. The check ignores isKinematic, because
                    // a kinematic body takes up its mass once it turns dynamic.
                    if (!(body._mass >= RigidBody::MinimumMass) || !std::isfinite(body._mass))
                        context.FieldError("mass", "must be a number above 0, found " + NumberText(body._mass));
                    // 0 is allowed for both and means no drag at all.
                    RequireAtLeast(body._drag, 0, "drag", context);
                    RequireAtLeast(body._angularDrag, 0, "angularDrag", context);
                });
        });
        registry.RegisterComponent<Collider>("Collider", [](TypeBuilder<Collider>& type) {
            type.Field("isTrigger", &Collider::_isTrigger).Field("center", &Collider::_center);
        });
        registry.RegisterComponent<BoxCollider>("BoxCollider", [](TypeBuilder<BoxCollider>& type) {
            type.Base<Collider>()
                .Field("size", &BoxCollider::_size)
                .Validate([](const BoxCollider& box, ReadContext& context) {
                    // Each axis is checked by itself, but reported under the one field name: (1,
                    // -1, 2) is refused for its second axis. A size of 0 passes.
                    for (int i = 0; i < 3; ++i) RequireAtLeast(box._size[i], 0, "size", context);
                });
        });
        registry.RegisterComponent<SphereCollider>("SphereCollider", [](TypeBuilder<SphereCollider>& type) {
            type.Base<Collider>()
                .Field("radius", &SphereCollider::_radius)
                .Validate([](const SphereCollider& sphere, ReadContext& context) {
                    RequireAtLeast(sphere._radius, 0, "radius", context);
                });
        });
        registry.RegisterComponent<CapsuleCollider>("CapsuleCollider", [](TypeBuilder<CapsuleCollider>& type) {
            type.Base<Collider>()
                .Field("radius", &CapsuleCollider::_radius)
                .Field("height", &CapsuleCollider::_height)
                .Field("direction", &CapsuleCollider::_direction)
                .Validate([](const CapsuleCollider& capsule, ReadContext& context) {
                    // Radius and height are checked apart, with no rule between them: radius 1
                    // with height 1 is accepted here.
                    RequireAtLeast(capsule._radius, 0, "radius", context);
                    RequireAtLeast(capsule._height, 0, "height", context);
                });
        });
        registry.RegisterComponent<MeshCollider>("MeshCollider", [](TypeBuilder<MeshCollider>& type) {
            type.Base<Collider>()
                .Field("vertices", &MeshCollider::_vertices)
                .Validate([](const MeshCollider& mesh, ReadContext& context) {
                    // Stops at the first vertex with a NaN or infinite coordinate, so a broken
                    // mesh gives one error and not one for each vertex. An empty list passes.
                    for (const glm::vec3& v : mesh._vertices)
                        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
                            context.FieldError("vertices", "must be finite numbers");
                            return;
                        }
                });
        });
    }
};

void RegisterPhysicsTypes() { PhysicsTypeRegistration::Register(); }

}  // namespace Platform
