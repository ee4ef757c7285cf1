#pragma once

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Handle.h"
#include "platform/tween/Animator.h"

namespace Nolvo::Genericsystems {

// A pointer hand for recording footage: it follows the mouse (jumping onto
// it while the button is held, else closing a tenth of the gap each frame),
// plays its press and release animations, Tab shows or hides its first
// child and F stops or resumes the following. Place it under an overlay
// canvas, whose positions are screen pixels.
class AdsHandController : public Platform::Behaviour {
public:
    // ---- state, in order -----------------------------------------------------
    // The animation controller on the same object, taken when created.
    Platform::Handle<Platform::Animator> _animator;
    bool Followmouse = true;
    // This frame's follow factor (rewritten every frame).
    float followspeed = 10.0f;

    void Awake() override;
    void Update() override;
};

}  // namespace Nolvo::Genericsystems
