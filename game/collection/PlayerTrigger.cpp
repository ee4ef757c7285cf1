/*
 * Passes an entering object on to the rotator if it carries a Collectable; a collider that is no
 * longer alive is dropped first.
 */
#include "game/collection/PlayerTrigger.h"

#include "game/collection/Collectable.h"
#include "game/collection/CollectableRotator.h"
#include "platform/physics/Collider.h"
#include "platform/runtime/SceneObject.h"

void PlayerTrigger::OnTriggerEnter(Platform::Collider& other) {
    if (!other.IsAlive()) return;
    if (auto* collectable = other.GetSceneObject().GetComponent<Collectable>())
        collectableRotator->AddCollectable(*collectable);
}
