#pragma once

#include <random>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/RandomSource.h"

// Turns its object to a random heading before its first frame.
class RotationRandomizer : public Platform::Behaviour {
public:
    void Start() override;

private:
    std::mt19937 _random{Platform::RandomSeed()};
};
