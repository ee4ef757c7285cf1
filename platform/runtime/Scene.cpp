/*
 * Keeps a scene's objects in an unordered array in which each object records its own slot, so one
 * can leave without a search. Roots are a second, ordered list that taking an object out leaves
 * alone; each change to it tells the runtime that hierarchy order is stale.
 */
#include "platform/runtime/Scene.h"

#include <algorithm>

#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"

namespace Platform {

Scene::~Scene() = default;

void Scene::Adopt(std::unique_ptr<SceneObject> object) {
    object->_scene = this;
    object->_sceneSlot = _objects.size();
    _objects.push_back(std::move(object));
}

std::unique_ptr<SceneObject> Scene::Release(SceneObject& object) {
    const std::size_t slot = object._sceneSlot;
    std::unique_ptr<SceneObject> released = std::move(_objects[slot]);
    // The last object fills the gap: releasing slot 1 of 4 moves slot 3 into it.
    if (slot + 1 != _objects.size()) {
        _objects[slot] = std::move(_objects.back());
        _objects[slot]->_sceneSlot = slot;
    }
    _objects.pop_back();
    released->_scene = nullptr;
    return released;
}

void Scene::AddRoot(SceneObject& object) {
    _roots.push_back(&object);
    object.GetRuntime().HierarchyChanged();
}

void Scene::RemoveRoot(SceneObject& object) {
    std::erase(_roots, &object);
    object.GetRuntime().HierarchyChanged();
}

}  // namespace Platform
