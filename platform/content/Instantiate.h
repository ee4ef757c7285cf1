#pragma once

#include <stdexcept>
#include <type_traits>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/content/Template.h"
#include "platform/runtime/SceneObject.h"

namespace Platform {

// Clones a template or a live object tree into the current runtime's active
// scene (or under `parent`). The whole tree is copied: references that
// point inside it are redirected to the copies, references outside it and
// data assets are kept as they are. The copies are woken (Awake, OnEnable)
// when the call returns, with every reference set, as loaded objects are.
//
// Without a pose the root keeps the template's pose (or the original's
// world pose); with a position and rotation they are the root's world pose;
// with only a parent the root keeps its local pose under it. Broken
// template content throws ContentError; a live tree holding a component of
// an unregistered kind throws std::invalid_argument.
SceneObject& Instantiate(const Template& objectTemplate);
SceneObject& Instantiate(const Template& objectTemplate, const glm::vec3& position, const glm::quat& rotation);
SceneObject& Instantiate(const Template& objectTemplate, Transform& parent);
SceneObject& Instantiate(const Template& objectTemplate, const glm::vec3& position, const glm::quat& rotation,
                         Transform& parent);

SceneObject& Instantiate(const SceneObject& original);
SceneObject& Instantiate(const SceneObject& original, const glm::vec3& position, const glm::quat& rotation);
SceneObject& Instantiate(const SceneObject& original, Transform& parent);
SceneObject& Instantiate(const SceneObject& original, const glm::vec3& position, const glm::quat& rotation,
                         Transform& parent);

namespace Detail {
template <class T>
T& RootComponent(SceneObject& root) {
    if (T* found = root.GetComponent<T>()) return *found;
    throw std::logic_error("the clone's root \"" + root.Name() + "\" has no component of the expected kind");
}
template <class T>
const Template& TemplateOf(const TemplateRef<T>& reference) {
    if (!reference) throw std::invalid_argument("Instantiate: the template reference is empty");
    return *reference;
}
// The copy of `component` in the cloned tree rooted at `copy`.
Component& CorrespondingComponent(const Component& component, SceneObject& copy);
}  // namespace Detail

// A template whose root carries a T: the copy's T.
template <class T, class... Pose>
T& Instantiate(const TemplateRef<T>& reference, Pose&&... pose) {
    return Detail::RootComponent<T>(Instantiate(Detail::TemplateOf(reference), std::forward<Pose>(pose)...));
}

// A live component: its whole object is cloned; the copy's matching component.
template <class T, class... Pose>
requires std::is_base_of_v<Component, T> T& Instantiate(const T& original, Pose&&... pose) {
    SceneObject& copy = Instantiate(original.GetSceneObject(), std::forward<Pose>(pose)...);
    return static_cast<T&>(Detail::CorrespondingComponent(original, copy));
}

}  // namespace Platform
