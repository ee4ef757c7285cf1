/*
 * Moves the enabled rig cameras once a frame, then copies the winner's pose to this object's
 * transform. The winner is chosen afresh each time from priority and serial.
 */
#include "platform/render/CameraBrain.h"

#include <vector>

#include "platform/render/detail/RigCameraSet.h"
#include "platform/runtime/Runtime.h"

namespace Platform {

void CameraBrain::LateUpdate() {
    Runtime& runtime = GetSceneObject().GetRuntime();
    const float deltaTime = runtime.GetTime().DeltaTime();
    // A copy: a rig camera may be switched off while we go.
    const std::vector<Handle<RigCamera>> cameras = runtime.GetService<RigCameraSet>().Enabled();
    RigCamera* live = nullptr;
    for (const Handle<RigCamera>& handle : cameras) {
        RigCamera* camera = handle.Get();
        if (!camera) continue;
        // Cameras that are not live move too, so a switch finds them already following.
        camera->UpdatePose(deltaTime);
        // Priorities 10, 10 and 5 with serials 3, 7 and 9 make serial 7 live.
        if (!live || camera->Priority() > live->Priority() ||
            (camera->Priority() == live->Priority() && camera->EnabledSerial() > live->EnabledSerial()))
            live = camera;
    }
    _active = live;
    // Without a live camera this object's pose is left untouched.
    if (!live) return;
    const Transform& pose = live->GetTransform();
    GetTransform().SetPositionAndRotation(pose.Position(), pose.Rotation());
}

}  // namespace Platform
