/*
 * Ties a pickup's trigger volume to the world ad panel: the tornado entering plays a sound and
 * opens the panel on this pickup, and leaving closes it. Each call looks the panel up through its
 * static instance and does nothing when there is none.
 */
#include "game/rewards/AdPickupWorld.h"

#include "game/collection/PlayerTrigger.h"
#include "game/rewards/UI_WorldAdvertisement.h"
#include "platform/audio/Audio.h"
#include "platform/physics/Collider.h"
#include "platform/runtime/SceneObject.h"

namespace {
// The tornado is recognised by a PlayerTrigger on the collider's own object; other colliders are
// ignored.
bool IsTornado(const Platform::Collider& other) { return other.GetComponent<PlayerTrigger>() != nullptr; }
}  // namespace

void AdPickupWorld::HideFromWorld() { GetSceneObject().SetActive(false); }

void AdPickupWorld::ShowInWorld() { GetSceneObject().SetActive(true); }

void AdPickupWorld::OnDisable() {
    UI_WorldAdvertisement* panel = UI_WorldAdvertisement::instance.Get();
    // Closes the panel only if it still shows this pickup, so hiding one leaves another's offer
    // open.
    if (panel && panel->selectedReward.Get() == this) panel->CloseWorldAdUI();
}

void AdPickupWorld::OnTriggerEnter(Platform::Collider& other) {
    if (!IsTornado(other)) return;
    Platform::Services::Audio::Instance().PlayEffect(pickupSound);
    if (UI_WorldAdvertisement* panel = UI_WorldAdvertisement::instance.Get()) panel->OpenWorldAdUI(*this);
}

void AdPickupWorld::OnTriggerExit(Platform::Collider& other) {
    if (!IsTornado(other)) return;
    if (UI_WorldAdvertisement* panel = UI_WorldAdvertisement::instance.Get()) panel->CloseWorldAdUI();
}
