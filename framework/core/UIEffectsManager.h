#pragma once

#include "platform/render/Camera.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Handle.h"

namespace Nolvo::Core {

// Stacks the camera that draws the interface effects over the main camera.
class UIEffectsManager : public Platform::Behaviour {
public:
    Platform::Handle<Platform::Camera> MyCam;

    // Appends MyCam to the main camera's overlay stack. It does not look for
    // an earlier entry: a second call stacks the camera a second time.
    void AssignToCamera();
};

}  // namespace Nolvo::Core
