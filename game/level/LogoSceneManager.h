#pragma once

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Routine.h"

// The only behaviour of the logo scene: after a fixed pause it hands over to
// the scene that follows it in the build order.
class LogoSceneManager : public Platform::Behaviour {
public:
    static constexpr double pauseSeconds = 3.0;

    void Start() override;

private:
    Platform::Routine LoadNextSceneAfterPause();
};
