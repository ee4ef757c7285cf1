#pragma once

namespace Platform {

// Registers the physics kinds with the content registry so level data can
// build them: "RigidBody" (mass, drag, angularDrag, useGravity,
// isKinematic), the abstract "Collider" (isTrigger, center) and its kinds
// "BoxCollider" (size), "SphereCollider" (radius), "CapsuleCollider"
// (radius, height, direction: "X", "Y" or "Z") and "MeshCollider"
// (vertices). Values a body cannot use (a mass that is not above zero, a
// negative drag or size) are content errors. Safe to call more than once.
//
// Level data sets the fields before the components join the world, as
// loading and cloning do; at run time use the setters.
void RegisterPhysicsTypes();

}  // namespace Platform
