/*
 * Destroys an object after a delay, through a coroutine handed to the runtime.
 */
#include "game/collection/detail/TimedDestroy.h"

#include "platform/runtime/Handle.h"
#include "platform/runtime/Routine.h"
#include "platform/runtime/Runtime.h"

namespace {

// Taken by value, so the coroutine keeps its own handle through the wait; a reference might dangle
// by then.
Platform::Routine DestroyLater(Platform::Handle<Platform::SceneObject> object, double seconds) {
    co_await Platform::WaitForSeconds(seconds);
    if (object) Platform::Runtime::Current().Destroy(*object);
}

}  // namespace

void DestroyAfter(Platform::SceneObject& object, double seconds) {
    Platform::Runtime::Current().StartDeferred(DestroyLater(Platform::Handle<Platform::SceneObject>(object), seconds));
}
