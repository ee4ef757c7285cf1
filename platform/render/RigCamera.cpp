/*
 * Decides whether a follow step eases or jumps: enabling or a new target sets the snap flag, and
 * the next completed step clears it.
 */
#include "platform/render/RigCamera.h"

#include "platform/render/detail/RigCameraSet.h"
#include "platform/runtime/Runtime.h"

namespace Platform {

void RigCamera::SetFollow(Transform* target) {
    // Compared before the assignment, so setting the same target again causes no jump.
    if (target != _follow.Get()) _snap = true;
    _follow = target;
}

void RigCamera::UpdatePose(float deltaTime) {
    const Transform* target = _follow.Get();
    const FollowBody* body = GetFollowBody();
    // Leaves the flag set, so a pending jump waits for target and body.
    if (!target || !body) return;
    Transform& own = GetTransform();
    own.SetPosition(_snap ? body->DesiredPosition(*target) : body->Follow(own.Position(), *target, deltaTime));
    _snap = false;
}

void RigCamera::OnEnable() {
    _snap = true;
    _enabledSerial = GetSceneObject().GetRuntime().GetService<RigCameraSet>().Add(*this);
}

void RigCamera::OnDisable() { GetSceneObject().GetRuntime().GetService<RigCameraSet>().Remove(*this); }

}  // namespace Platform
