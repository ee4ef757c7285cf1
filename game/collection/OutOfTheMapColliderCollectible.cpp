#include "game/collection/OutOfTheMapColliderCollectible.h"

#include "game/collection/Collectable.h"
#include "platform/physics/Collider.h"
#include "platform/runtime/SceneObject.h"

void OutOfTheMapColliderCollectible::OnTriggerEnter(Platform::Collider& other) {
    // Velocity and heading stay as they were: the object simply falls in
    // again where it stood.
    if (auto* collectable = other.GetSceneObject().GetComponent<Collectable>()) collectable->ReturnToOriginalPos();
}
