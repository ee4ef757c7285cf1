#pragma once

#include <glm/glm.hpp>

#include "platform/physics/ForceMode.h"
#include "platform/runtime/Behaviour.h"

namespace Platform {

class PhysicsWorld;
struct BodyState;

// Makes its scene object move under physics. The volumes on its object and
// below it (down to the next RigidBody) are its shape; without any it still
// moves but touches nothing.
//
// Every physics step, for a dynamic body that is awake:
//   v ← (v + (g + F/m + a) · step) / (1 + drag · step)
//   ω ← ω / (1 + angularDrag · step)
// where g is the world's gravity (when UseGravity), F the forces and a the
// accelerations added since the last step; then contacts are solved and the
// pose is integrated and written to the transform. Impulses and velocity
// changes act on the velocity at once. Centre of mass: the object's origin.
//
// A kinematic body is moved only by its transform (also when an ancestor
// moves it); forces, gravity and velocity writes are ignored, and it pushes
// dynamic bodies with the velocity of its motion. Moving the transform of a
// dynamic body teleports it, keeping its velocity.
//
// Disabling or destroying the component takes the body out of the world; its
// volumes stay, static (or part of a RigidBody further up), and bodies that
// rested on it wake.
class RigidBody final : public Behaviour {
public:
    ~RigidBody() override;

    // World units per second.
    glm::vec3 Velocity() const;
    void SetVelocity(const glm::vec3& velocity);
    // Radians per second about the world axes.
    glm::vec3 AngularVelocity() const;
    void SetAngularVelocity(const glm::vec3& angularVelocity);

    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);

    // Values outside their range are clamped with a warning: a mass of zero
    // or less becomes MinimumMass, a negative drag zero. Not-a-number values
    // are refused (std::invalid_argument).
    static constexpr float MinimumMass = 1e-7f;
    float Mass() const { return _mass; }
    void SetMass(float mass);
    float Drag() const { return _drag; }
    void SetDrag(float drag);
    float AngularDrag() const { return _angularDrag; }
    void SetAngularDrag(float angularDrag);
    bool UseGravity() const { return _useGravity; }
    void SetUseGravity(bool useGravity);
    // Becoming kinematic stops the body (its velocity reads zero until it
    // moves); becoming dynamic again starts it at rest.
    bool IsKinematic() const { return _isKinematic; }
    void SetIsKinematic(bool isKinematic);
    // A body with its rotation frozen is never turned by contacts or
    // velocities (its transform may still be turned by code): a character
    // pushed against a wall stays upright.
    bool FreezeRotation() const { return _freezeRotation; }
    void SetFreezeRotation(bool freezeRotation);
    // A dynamic body that does not collide with dynamic bodies passes through
    // them (triggers still see it) but is stopped by static and kinematic
    // volumes and the ground: a player that moving obstacles and walls block
    // and loose props do not. Turned off, the bodies resting on it wake and
    // fall through it. Turned on again while it overlaps dynamic bodies, it
    // goes on passing through them until it is clear of them all: made solid
    // inside a heap, the solver would burst the heap apart.
    bool CollideWithDynamicBodies() const { return _collideWithDynamicBodies; }
    void SetCollideWithDynamicBodies(bool collide);

    // A dynamic body that has come to rest sleeps until something touches
    // it, or a force, velocity or teleport wakes it.
    bool IsSleeping() const;
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend struct PhysicsTypeRegistration;
    float _mass = 1.0f;
    float _drag = 0.0f;
    float _angularDrag = 0.05f;
    bool _useGravity = true;
    bool _isKinematic = false;
    bool _freezeRotation = false;
    bool _collideWithDynamicBodies = true;
    // Kept here while the body is out of the world.
    glm::vec3 _velocity{0.0f};
    glm::vec3 _angularVelocity{0.0f};
    BodyState* _state = nullptr;  // owned by the world while in it
};

}  // namespace Platform
