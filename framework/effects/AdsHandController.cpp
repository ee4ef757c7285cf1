/*
 * Turns keyboard and pointer input into the hand's visibility, animation triggers and position,
 * once per frame. Update sets the follow switch and factor before it moves the object, so a press
 * of F or of the pointer already counts in the same frame.
 */
#include "framework/effects/AdsHandController.h"

#include <algorithm>

#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/Transform.h"

namespace Nolvo::Genericsystems {

void AdsHandController::Awake() {
    _animator = Platform::Handle<Platform::Animator>(GetSceneObject().GetComponent<Platform::Animator>());
}

void AdsHandController::Update() {
    const Platform::Input& input = Platform::Runtime::Current().GetInput();
    Platform::Transform& transform = GetTransform();
    if (input.GetKeyDown(Platform::Key::Tab) && transform.ChildCount() > 0) {
        Platform::SceneObject& child = transform.GetChild(0).GetSceneObject();
        child.SetActive(!child.ActiveSelf());
    }
    if (input.GetPointerDown() && _animator) _animator->SetTrigger("HStart");
    if (input.GetPointerUp() && _animator) _animator->SetTrigger("HEnd");
    if (input.GetKeyDown(Platform::Key::F)) Followmouse = !Followmouse;
    followspeed = input.GetPointer() ? 10.0f : 0.1f;
    if (Followmouse) {
        // Per frame, not per second: the recording runs at a fixed rate.
        const glm::vec3 mouse(input.PointerPosition(), 0.0f);
        const glm::vec3 current = transform.Position();
        // The factor 10 is clamped to 1 and lands on the pointer. At 0.1, a hand at x 100 with the
        // pointer at 200 goes to 110, then 119. The pointer's z is 0, so depth is drawn to 0 too.
        transform.SetPosition(current + (mouse - current) * std::clamp(followspeed, 0.0f, 1.0f));
    }
}

}  // namespace Nolvo::Genericsystems
