#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/detail/ComponentIndex.h"

namespace Platform {

class Runtime;
class Scene;

// A node of the scene graph: a name, an active flag, a transform and a list of
// components in the order they were added. Created and destroyed through the
// Runtime, which owns every scene object.
class SceneObject final : public EngineObject {
public:
    ~SceneObject() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    // The object's own flag.
    bool ActiveSelf() const { return _activeSelf; }
    // Its own flag and every ancestor's.
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    // Activation cascades OnEnable / OnDisable through the subtree; a
    // behaviour that has never been awake is woken first.
    void SetActive(bool active);

    Transform& GetTransform() { return *_transform; }
    const Transform& GetTransform() const { return *_transform; }
    Scene* GetScene() const { return _scene; }
    Runtime& GetRuntime() const { return *_runtime; }

    // Adds a component; constructor arguments are forwarded. On an object
    // active in the hierarchy a behaviour is woken at once (unless the object
    // is part of a tree still being built, see Runtime::ConstructionScope).
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        static_assert(!std::is_same_v<T, Transform>, "every scene object already has a transform");
        auto component = MakeComponent<T>(std::forward<Args>(args)...);
        T& added = *component;
        Attach(std::move(component));
        return added;
    }
    Component& AddComponent(std::unique_ptr<Component> component);

    // Each component's concrete type is tested against a kind once (the
    // runtime's index of kinds remembers), not cast on every look.
    template <class T>
    T* GetComponent() const {
        static_assert(std::is_base_of_v<Component, T>);
        const std::size_t kind = _index->KindOf<T>();
        for (const auto& component : _components)
            if (_index->IsOfKind(*component, kind)) return static_cast<T*>(component.get());
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        static_assert(std::is_base_of_v<Component, T>);
        const std::size_t kind = _index->KindOf<T>();
        std::vector<T*> found;
        for (const auto& component : _components)
            if (_index->IsOfKind(*component, kind)) found.push_back(static_cast<T*>(component.get()));
        return found;
    }
    // This object first, then its subtree depth first in child order.
    // Inactive objects are skipped (with their subtrees) unless asked for.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* result = nullptr;
        VisitHierarchy(includeInactive, [&](const SceneObject& object) {
            result = object.GetComponent<T>();
            return result == nullptr;
        });
        return result;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        VisitHierarchy(includeInactive, [&](const SceneObject& object) {
            for (T* component : object.GetComponents<T>()) found.push_back(component);
            return true;
        });
        return found;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = _transform; t; t = t->Parent())
            if (T* found = t->GetSceneObject().GetComponent<T>()) return found;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }
    // Grows whenever a component is added to or taken from this object:
    // lets other systems keep what they found among the components.
    std::uint64_t ComponentsChangeCount() const { return _componentsChangeCount; }

    // Depth-first, this object first; the visitor returns false to stop.
    template <class Visitor>
    bool VisitHierarchy(bool includeInactive, Visitor&& visit) const {
        if (!includeInactive && !_activeInHierarchy) return true;
        if (!visit(*this)) return false;
        for (const Transform* child : _transform->Children())
            if (!child->GetSceneObject().VisitHierarchy(includeInactive, visit)) return false;
        return true;
    }

    bool IsDestroyRequested() const { return _destroyRequested; }

private:
    friend class Runtime;
    friend class Scene;
    friend class Transform;
    friend class ComponentIndex;
    SceneObject(Runtime& runtime, std::string name);
    void Attach(std::unique_ptr<Component> component);
    // Recomputes the hierarchy flag below a changed object and runs the hooks
    // of every behaviour whose live state changed.
    void RefreshActiveInHierarchy(bool parentActive);

    Runtime* _runtime;
    ComponentIndex* _index;
    Scene* _scene = nullptr;
    std::string _name;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _destroyRequested = false;
    bool _tearingDown = false;
    bool _inConstruction = false;
    std::size_t _sceneSlot = 0;
    // Its place in a depth-first walk of the scenes, as last numbered.
    std::uint64_t _hierarchyPlace = 0;
    Transform* _transform = nullptr;
    std::vector<std::unique_ptr<Component>> _components;
    std::uint64_t _componentsChangeCount = 0;
};

template <class T>
T* Component::GetComponent() const {
    return _owner->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return _owner->GetComponentInChildren<T>(includeInactive);
}

}  // namespace Platform
