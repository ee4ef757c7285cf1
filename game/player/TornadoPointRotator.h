#pragma once

#include "platform/runtime/Behaviour.h"

// Spins its object about its own vertical axis, one turn a second.
class TornadoPointRotator : public Platform::Behaviour {
public:
    void Update() override;
};
