/*
 * Builds scene objects and carries activation through their subtrees. An object's own flag
 * combines with its parent's result into the hierarchy flag, and a change of that result, not of
 * the own flag, is what wakes behaviours or makes them dormant before the walk goes on to the
 * children.
 */
#include "platform/runtime/SceneObject.h"

#include <stdexcept>

#include "platform/runtime/Runtime.h"

namespace Platform {

SceneObject::SceneObject(Runtime& runtime, std::string name)
    : _runtime(&runtime), _index(&runtime._componentIndex), _name(std::move(name)) {
    // Added directly, not through Attach, so the transform comes first in the list and does not
    // raise the change count.
    auto transform = std::unique_ptr<Transform>(new Transform());
    transform->_owner = this;
    _transform = transform.get();
    _components.push_back(std::move(transform));
}

SceneObject::~SceneObject() {
    // Components die before the object so that their handles empty first.
    while (!_components.empty()) _components.pop_back();
}

void SceneObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    const Transform* parent = _transform->Parent();
    RefreshActiveInHierarchy(parent ? parent->GetSceneObject().ActiveInHierarchy() : true);
}

void SceneObject::RefreshActiveInHierarchy(bool parentActive) {
    const bool active = parentActive && _activeSelf;
    // An unchanged result ends the walk, since nothing below depends on anything else here:
    // switching on an object under an inactive parent stops at once.
    if (active == _activeInHierarchy) return;
    _activeInHierarchy = active;
    // While a tree is being built only the flags change; its behaviours are woken when the
    // construction scope closes.
    if (!_inConstruction && IsAlive()) {
        if (active)
            _runtime->Wake(*this);
        else
            for (std::size_t i = 0; i < _components.size(); ++i)
                if (auto* behaviour = dynamic_cast<Behaviour*>(_components[i].get()); behaviour && behaviour->_live)
                    _runtime->GoDormant(*behaviour);
    }
    // Hooks may re-parent children; walk the children as they were.
    std::vector<Handle<SceneObject>> children;
    children.reserve(_transform->Children().size());
    for (Transform* child : _transform->Children()) children.emplace_back(child->GetSceneObject());
    // A child that a hook destroyed or moved elsewhere is skipped. The flag is read afresh for
    // each child because a hook may have switched this object again.
    for (const auto& child : children)
        if (child && child->GetTransform().Parent() == _transform) child->RefreshActiveInHierarchy(_activeInHierarchy);
}

Component& SceneObject::AddComponent(std::unique_ptr<Component> component) {
    if (!component) throw std::invalid_argument("AddComponent on \"" + _name + "\": no component given");
    if (dynamic_cast<Transform*>(component.get()))
        throw std::invalid_argument("AddComponent on \"" + _name + "\": every scene object already has a transform");
    Component& added = *component;
    Attach(std::move(component));
    return added;
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    component->_owner = this;
    Component& added = *component;
    _components.push_back(std::move(component));
    ++_componentsChangeCount;
    _runtime->_componentIndex.Added(added);
    // Waking comes last, once owner, list and index are set, so the hooks of the new behaviour can
    // already find it by type.
    if (auto* behaviour = dynamic_cast<Behaviour*>(&added); behaviour && !_inConstruction && _activeInHierarchy)
        _runtime->Wake(*this);
}

}  // namespace Platform
