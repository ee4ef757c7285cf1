#pragma once

#include <cstdint>
#include <functional>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Platform {

class Component;
class SceneObject;

// The live components of each kind looked for by kind, kept as components
// come and go, so that a search by kind costs what it finds and not a walk
// of every object with a cast per component. A kind joins the first time it
// is looked for; each concrete type is tested against a kind once.
//
// Members come out in hierarchy order: by their object's place in a
// depth-first walk of the scenes, then in the order they were added to it.
// Those places are numbered again only after the hierarchy changed shape.
class ComponentIndex {
public:
    using Test = bool (*)(const Component&);
    // Calls its argument for every live object, in hierarchy order.
    using Walk = std::function<void(const std::function<void(SceneObject&)>&)>;
    // Names a kind: the address of KindKey<T>, one per type in the program.
    using Key = const void*;
    template <class T>
    static constexpr char KindKey = 0;

    explicit ComponentIndex(Walk walk) : _walk(std::move(walk)) {}
    ComponentIndex(const ComponentIndex&) = delete;
    ComponentIndex& operator=(const ComponentIndex&) = delete;

    // The kind of T, made (and filled from the live objects) on first use.
    template <class T>
    std::size_t KindOf() {
        return KindOf(&KindKey<T>,
                      [](const Component& component) { return dynamic_cast<const T*>(&component) != nullptr; });
    }
    std::size_t KindOf(Key key, Test test);
    // The kind's live members, active or not, in hierarchy order.
    const std::vector<Component*>& Members(std::size_t kind);
    // Whether a live component is of the kind, without a cast once its
    // concrete type has been tested against it.
    bool IsOfKind(const Component& component, std::size_t kind);

    void Added(Component& component);
    void Removed(Component& component);
    // An object was made or moved: places in the hierarchy need numbering.
    void HierarchyChanged() { ++_shape; }

private:
    struct Kind {
        Test test;
        std::vector<Component*> members;
        bool sorted = true;
        std::uint64_t sortedAtShape = 0;
    };
    // The kinds a concrete type belongs to, of the first `member.size()` kinds.
    struct TypeKinds {
        std::vector<std::uint32_t> kinds;
        std::vector<bool> member;
    };

    TypeKinds& KindsOf(const Component& component);
    void Join(Component& component, std::uint32_t kind);
    void Number();

    Walk _walk;
    std::vector<Kind> _kinds;
    std::unordered_map<Key, std::size_t> _kindOfKey;
    // Node-based: components keep pointers to their type's entry.
    std::unordered_map<std::type_index, TypeKinds> _typeKinds;
    std::uint64_t _nextSerial = 0;
    std::uint64_t _shape = 1;
    std::uint64_t _numberedShape = 0;
};

}  // namespace Platform
