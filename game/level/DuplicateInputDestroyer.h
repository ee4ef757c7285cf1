#pragma once

#include "platform/runtime/Behaviour.h"

// Sits beside the interface's event system of a scene and removes its own
// scene object when the loaded scenes already hold another event system (one
// kept across scene loads, say), so a scene never ends up with two.
class DuplicateInputDestroyer : public Platform::Behaviour {
public:
    void Start() override;
};
