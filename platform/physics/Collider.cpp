/*
 * Ties a collider's lifetime and property changes to the physics world. Enabling adds it;
 * disabling or destruction removes it if it has world state. Setters store the new value first,
 * then notify the world.
 */
#include "platform/physics/Collider.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/detail/BodyState.h"
#include "platform/physics/detail/ColliderState.h"
#include "platform/runtime/Runtime.h"

namespace Platform {

Collider::~Collider() {
    if (_state) _state->world->Remove(*this);
}

void Collider::OnEnable() { PhysicsWorld::Of(GetSceneObject().GetRuntime()).Add(*this); }

void Collider::OnDisable() {
    if (_state) _state->world->Remove(*this);
}

void Collider::SetIsTrigger(bool isTrigger) {
    if (_isTrigger == isTrigger) return;
    _isTrigger = isTrigger;
    ShapeChanged();
}

void Collider::SetCenter(const glm::vec3& center) {
    if (_center == center) return;
    _center = center;
    ShapeChanged();
}

RigidBody* Collider::AttachedRigidBody() const { return _state && _state->body ? _state->body->component : nullptr; }

// Outside the world there is nothing to update, so the stored values simply wait.
void Collider::ShapeChanged() {
    if (_state) _state->world->ColliderChanged(*this);
}

}  // namespace Platform
