#pragma once

#include "platform/render/RigCamera.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Handle.h"

namespace Platform {

template <class T>
class TypeBuilder;

// The follow-camera rig's controller on the main camera. Every frame after
// all frame updates it moves every enabled rig camera after its target,
// picks the live one (highest priority, then the one enabled last) and puts
// its own scene object at that rig camera's position and rotation. One brain
// per runtime: a second would move the rig cameras twice a frame. Targets
// moved by physics or in Update are followed in the same frame; a target
// moved in another behaviour's LateUpdate may be followed a frame late.
class CameraBrain final : public Behaviour {
public:
    // The rig camera rendered from since the last frame, or null.
    RigCamera* ActiveCamera() const { return _active.Get(); }

    void LateUpdate() override;

    static void Describe(TypeBuilder<CameraBrain>& type);

private:
    Handle<RigCamera> _active;
};

}  // namespace Platform
