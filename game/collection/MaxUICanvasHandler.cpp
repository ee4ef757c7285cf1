/*
 * Swaps the fill bar and the storage-full sign, with execOnce as a lock that each swap takes and
 * the end of its animation gives back. Nothing is queued: a change refused meanwhile shows only
 * when IsStorageFull is called again.
 */
#include "game/collection/MaxUICanvasHandler.h"

#include "game/collection/PlayerProgressBar.h"
#include "game/player/PlayerController.h"
#include "platform/runtime/SceneObject.h"
#include "platform/tween/TransformTweens.h"

namespace {

constexpr float popInDuration = 0.3f;
constexpr float popOutDuration = 0.1f;

}  // namespace

void MaxUICanvasHandler::IsStorageFull(bool isFull, float current, float maxValue) {
    if (PlayerController::instance) PlayerController::instance->UpdateJoystickSpeed(isFull);
    Platform::SceneObject& sign = MaxUIRoot->GetSceneObject();
    // The animation can outlast this component, so its callbacks hold a handle they can test
    // instead of a bare this.
    const Platform::Handle<MaxUICanvasHandler> self(this);
    if (isFull) {
        if (sign.ActiveSelf() || !execOnce) return;
        execOnce = false;
        bar->GetSceneObject().SetActive(false);
        MaxUIRoot->SetLocalScale(glm::vec3(0.0f));
        sign.SetActive(true);
        Platform::ScaleTo(*MaxUIRoot, glm::vec3(1.0f), popInDuration).OnComplete([self] {
            if (self) self->execOnce = true;
        });
        return;
    }
    // Done ahead of the lock, so the fill stays current even while the sign is animating.
    bar->UpdateFillImage(current, maxValue);
    if (!sign.ActiveSelf() || !execOnce) return;
    execOnce = false;
    bar->GetSceneObject().SetActive(true);
    MaxUIRoot->SetLocalScale(glm::vec3(0.0f));
    Platform::ScaleTo(*MaxUIRoot, glm::vec3(1.0f), popOutDuration).OnComplete([self] {
        if (!self) return;
        if (self->MaxUIRoot) self->MaxUIRoot->GetSceneObject().SetActive(false);
        self->execOnce = true;
    });
}
