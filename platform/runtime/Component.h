#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/runtime/Handle.h"

namespace Platform {

class SceneObject;
class Transform;

// Anything attached to a scene object. Components are owned by their scene
// object and live and die with it, or earlier when destroyed on their own.
class Component : public EngineObject {
public:
    ~Component() override = default;

    SceneObject& GetSceneObject() const { return *_owner; }
    Transform& GetTransform() const;

    // Shorthands for the owner's lookups, as behaviours use them constantly.
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;

    // The owner's name; components have no name of their own.
    const std::string& Name() const;

protected:
    Component() = default;

private:
    friend class SceneObject;
    friend class Runtime;
    friend class ComponentIndex;
    SceneObject* _owner = nullptr;
    bool _destroyRequested = false;
    // Where the runtime's index of kinds keeps it: the order it was added
    // in, and each kind it is listed under with its place in that list.
    std::uint64_t _indexSerial = 0;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> _kindSlots;
    // The index's entry for its concrete type, found once.
    mutable void* _typeKinds = nullptr;
};

}  // namespace Platform
