/*
 * Answers what lies under the pointer by passing the runtime's current pointer position to
 * UiSystem's raycast on each call; Current gives null when no runtime exists.
 */
#include "platform/ui/EventSystem.h"

#include "platform/runtime/Runtime.h"
#include "platform/ui/UiSystem.h"

namespace Platform {

EventSystem* EventSystem::Current() {
    return Runtime::Exists() ? Runtime::Current().FindObjectOfType<EventSystem>() : nullptr;
}

bool EventSystem::IsPointerOverInterface() const { return PointerTarget() != nullptr; }

SceneObject* EventSystem::PointerTarget() const {
    Runtime& runtime = GetSceneObject().GetRuntime();
    return runtime.GetService<UiSystem>().Raycast(runtime.GetInput().PointerPosition());
}

}  // namespace Platform
