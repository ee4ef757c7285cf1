#pragma once

#include "platform/runtime/Behaviour.h"

namespace Platform {
class Transform;
}

class Collectable;

// Where the player unloads, as the player sees it: the drop zone above it
// implements this, and the level data wires the player to it.
class DropTarget : public Platform::Behaviour {
public:
    // Takes one carried object into the zone.
    virtual void DropThisCollectable(Collectable& collectable) = 0;
    // The gears stand still.
    virtual void LockGearRotation() = 0;
    // Where the guidance arrow points when it leads the player here.
    virtual Platform::Transform* ArrowTarget() const = 0;
};
