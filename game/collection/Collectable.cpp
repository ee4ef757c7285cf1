#include "game/collection/Collectable.h"

#include "game/player/PlayerSizeManager.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"

void Collectable::Start() { startPos = GetTransform().Position(); }

void Collectable::SizeHasChanged() {
    if (!rb) return;
    const bool takeable = PlayerSizeManager::instance && PlayerSizeManager::instance->CheckSizeOfCollectable(*this);
    // A class below 1 (allowed for odd props) would give a massless body that
    // the braking kick of a released flight flings away: count it as small.
    const auto k = static_cast<float>(sizeIndex < 1 ? 1 : sizeIndex);
    rb->SetDrag((takeable ? canCollectDragValue : cantCollectDragValue) * k);
    rb->SetMass((takeable ? canCollectMassValue : cantCollectMassValue) * k);
}

void Collectable::ResetSize() {
    if (!rb) return;
    rb->SetDrag(canCollectDragValue);
    rb->SetMass(canCollectMassValue);
}

void Collectable::CloseCollider() { collider->SetEnabled(false); }

void Collectable::OpenCollider() { collider->SetEnabled(true); }

void Collectable::DisableRb() {
    if (!rb) return;
    rb->SetUseGravity(false);
    Platform::Runtime::Current().Destroy(*rb);
}

void Collectable::ReturnToOriginalPos() { GetTransform().SetPosition(startPos); }
