/*
 * Holds a body's settings and passes changes on to the physics world while the body is in it.
 * Enabling adds the component to the world; disabling or destroying it removes it, and a null
 * `_state` stands for being outside. Velocities are read from Bullet when a Bullet body exists and
 * from the stored fields otherwise. Forces are only summed here, and the world's next step turns
 * them into velocity.
 */
#include "platform/physics/RigidBody.h"

#include <cmath>
#include <sstream>
#include <stdexcept>
#include <string>

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/detail/BodyState.h"
#include "platform/physics/detail/BulletMath.h"
#include "platform/runtime/Logger.h"
#include "platform/runtime/Runtime.h"

namespace Platform {

namespace {
std::string Text(float value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

// A NaN compares false with everything, so the setters' range checks would let it through; it has
// to be refused before them.
float Checked(float value, const char* what) {
    if (std::isnan(value)) throw std::invalid_argument(std::string("rigid body ") + what + " must be a number");
    return value;
}
}  // namespace

RigidBody::~RigidBody() {
    if (_state) _state->world->Remove(*this);
}

void RigidBody::OnEnable() { PhysicsWorld::Of(GetSceneObject().GetRuntime()).Add(*this); }

void RigidBody::OnDisable() {
    if (_state) _state->world->Remove(*this);
}

glm::vec3 RigidBody::Velocity() const {
    return _state && _state->body ? ToGlm(_state->body->getLinearVelocity()) : _velocity;
}

void RigidBody::SetVelocity(const glm::vec3& velocity) {
    if (_isKinematic) return;
    _velocity = velocity;
    if (_state && _state->body) {
        _state->body->setLinearVelocity(ToBullet(velocity));
        // Bullet does not move a sleeping body, whatever its velocity. Waking a parked one
        // restores its mass and leaves the velocity just set.
        _state->world->Wake(*_state);
    }
}

glm::vec3 RigidBody::AngularVelocity() const {
    return _state && _state->body ? ToGlm(_state->body->getAngularVelocity()) : _angularVelocity;
}

void RigidBody::SetAngularVelocity(const glm::vec3& angularVelocity) {
    if (_isKinematic || _freezeRotation) return;
    _angularVelocity = angularVelocity;
    if (_state && _state->body) {
        _state->body->setAngularVelocity(ToBullet(angularVelocity));
        _state->world->Wake(*_state);
    }
}

void RigidBody::AddForce(const glm::vec3& force, ForceMode mode) {
    if (_isKinematic) return;
    switch (mode) {
        case ForceMode::Force:
        case ForceMode::Acceleration:
            if (!_state) return;  // out of the world nothing accumulates
            (mode == ForceMode::Force ? _state->force : _state->acceleration) += force;
            // IntegrateVelocities reads the two sums only when this is set, then clears all three.
            _state->pushed = true;
            if (_state->body) _state->world->Wake(*_state);
            return;
        // Starts from the live velocity: an impulse of 10 on a mass of 2 adds 5 at once, and
        // SetVelocity does the waking.
        case ForceMode::Impulse: SetVelocity(Velocity() + force / _mass); return;
        case ForceMode::VelocityChange: SetVelocity(Velocity() + force); return;
    }
}

void RigidBody::SetMass(float mass) {
    Checked(mass, "mass");
    if (mass < MinimumMass) {
        Log::Warning("rigid body of \"" + Name() + "\": mass " + Text(mass) + " raised to the minimum " +
                     Text(MinimumMass));
        mass = MinimumMass;
    }
    _mass = mass;
    if (_state) _state->world->BodyMassChanged(*this);
}

void RigidBody::SetDrag(float drag) {
    Checked(drag, "drag");
    if (drag < 0.0f) {
        Log::Warning("rigid body of \"" + Name() + "\": negative drag " + Text(drag) + " taken as 0");
        drag = 0.0f;
    }
    // No call to the world is needed: each step reads the field afresh. At 0 or above, the divisor
    // 1 + drag · step never falls below 1.
    _drag = drag;
}

void RigidBody::SetAngularDrag(float angularDrag) {
    Checked(angularDrag, "angular drag");
    if (angularDrag < 0.0f) {
        Log::Warning("rigid body of \"" + Name() + "\": negative angular drag " + Text(angularDrag) + " taken as 0");
        angularDrag = 0.0f;
    }
    _angularDrag = angularDrag;
}

void RigidBody::SetUseGravity(bool useGravity) {
    _useGravity = useGravity;
    if (_state) _state->world->BodyGravityChanged(*this);
    // A body asleep in mid-air would otherwise hang there, as sleeping bodies are skipped by the
    // step.
    if (useGravity) WakeUp();
}

void RigidBody::SetIsKinematic(bool isKinematic) {
    if (_isKinematic == isKinematic) return;
    _isKinematic = isKinematic;
    // Written directly, since SetVelocity ignores kinematic bodies and the flag is already
    // changed.
    _velocity = _angularVelocity = glm::vec3(0.0f);
    if (_state && _state->body) {
        _state->body->setLinearVelocity(btVector3(0, 0, 0));
        _state->body->setAngularVelocity(btVector3(0, 0, 0));
    }
    if (_state) _state->world->BodyModeChanged(*this);
}

void RigidBody::SetFreezeRotation(bool freezeRotation) {
    if (_freezeRotation == freezeRotation) return;
    _freezeRotation = freezeRotation;
    if (freezeRotation) _angularVelocity = glm::vec3(0.0f);
    if (_state) _state->world->BodyModeChanged(*this);
}

void RigidBody::SetCollideWithDynamicBodies(bool collide) {
    if (_collideWithDynamicBodies == collide) return;
    _collideWithDynamicBodies = collide;
    if (_state) _state->world->BodyModeChanged(*this);
}

bool RigidBody::IsSleeping() const { return _state && _state->body && !_isKinematic && !_state->body->isActive(); }

// Does nothing outside the world, where there is no Bullet body to wake.
void RigidBody::WakeUp() {
    if (_state && _state->body) _state->world->Wake(*_state);
}

}  // namespace Platform
