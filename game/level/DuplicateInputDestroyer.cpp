#include "game/level/DuplicateInputDestroyer.h"

#include "platform/runtime/Runtime.h"
#include "platform/ui/EventSystem.h"

void DuplicateInputDestroyer::Start() {
    // Only another object's event system counts: taken literally, "any" would
    // have the only event system remove itself. One already on its way out
    // does not count either, so two that start in the same frame leave one.
    Platform::Runtime& runtime = GetSceneObject().GetRuntime();
    for (const Platform::EventSystem* other : runtime.FindObjectsOfType<Platform::EventSystem>()) {
        const Platform::SceneObject& owner = other->GetSceneObject();
        if (&owner != &GetSceneObject() && !owner.IsDestroyRequested()) {
            runtime.Destroy(GetSceneObject());
            return;
        }
    }
}
