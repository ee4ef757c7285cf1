/*
 * Polls for a press on each update and invokes OnClick before deactivating its object.
 */
#include "game/level/TapToStart.h"

#include "platform/runtime/Runtime.h"

void TapToStart::Update() {
    if (!GetSceneObject().GetRuntime().GetInput().GetPointerDown()) return;
    OnClick.Invoke();
    GetSceneObject().SetActive(false);
}
