#pragma once

// Internal to the physics layer: the trigger receivers found on an object.

#include <cstdint>
#include <limits>
#include <vector>

namespace Platform {

class Behaviour;
class Component;
class SceneObject;
class TriggerReceiver;

// The trigger receivers among one scene object's components, as last found:
// good while the object's list of components has not changed since.
struct ReceiverList {
    struct Entry {
        Component* component;
        Behaviour* behaviour;  // null when the receiver is no behaviour
        TriggerReceiver* receiver;
    };
    const SceneObject* object = nullptr;
    std::uint64_t componentsChange = std::numeric_limits<std::uint64_t>::max();
    std::vector<Entry> entries;
};

}  // namespace Platform
