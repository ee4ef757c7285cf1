#pragma once

#include "platform/runtime/Behaviour.h"

namespace Platform {

class SceneObject;

// The interface's event system as a scene holds it: the object through which
// game code and level data ask what the pointer is over. The routing itself
// is the runtime's UiSystem, so a second event system would only answer the
// same questions twice; a scene is meant to hold one, and the game removes
// extra ones as scenes load (DuplicateInputDestroyer).
class EventSystem : public Behaviour {
public:
    // The first live event system of the loaded scenes, or null.
    static EventSystem* Current();

    // Whether the interface covers the pointer's current position, so a tap
    // meant for a button is not also taken as a tap on the world.
    bool IsPointerOverInterface() const;
    // The topmost pointer target under the pointer, or null.
    SceneObject* PointerTarget() const;
};

}  // namespace Platform
