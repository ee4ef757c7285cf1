#pragma once

#include <cstdint>

#include "platform/render/FollowBody.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/Transform.h"

namespace Platform {

template <class T>
class TypeBuilder;

// A virtual camera of the follow-camera rig: a pose that the camera brain on
// the main camera renders from while this rig camera is the live one. It
// moves its own transform after `follow` through the FollowBody on its scene
// object (without one, or without a target, it stays where it is placed) and
// keeps its own rotation.
class RigCamera final : public Behaviour {
public:
    Transform* Follow() const { return _follow.Get(); }
    void SetFollow(Transform* target);
    // Of the enabled rig cameras, the one with the highest priority is live;
    // among equals the one enabled last.
    int Priority() const { return _priority; }
    void SetPriority(int priority) { _priority = priority; }

    // The follow body on the same scene object, or null.
    FollowBody* GetFollowBody() const { return GetComponent<FollowBody>(); }

    // One step of following; the brain calls it every frame after all
    // frame updates. The first step after the rig camera is enabled or gets
    // a new target jumps straight to its place.
    void UpdatePose(float deltaTime);

    // Enabled order, for the brain's tie-break.
    std::uint64_t EnabledSerial() const { return _enabledSerial; }

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeBuilder<RigCamera>& type);

private:
    Handle<Transform> _follow;
    int _priority = 10;
    bool _snap = true;
    std::uint64_t _enabledSerial = 0;
};

}  // namespace Platform
