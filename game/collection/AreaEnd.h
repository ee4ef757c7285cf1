#pragma once

#include "platform/runtime/Behaviour.h"

class Collectable;

// The end of the area as the folders below it see it: the collection tells
// it that the goal is reached and that a letter reached the tornado, and the
// player's arrow leads to it. The level end implements it; its registration
// says where the one in play is found (Platform::Reach<AreaEnd>).
class AreaEnd : public Platform::Behaviour {
public:
    // Shows the letters; again changes nothing.
    virtual void SpawnNextLevelLetters() = 0;
    // The letter builds the next bridge segment.
    virtual void RemoveLetter(Collectable& currentCollectable) = 0;
};
