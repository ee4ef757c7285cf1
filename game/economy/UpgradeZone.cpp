/*
 * Turns the tornado's entering and leaving of the trigger into opening and closing the one upgrade
 * panel, found through its static instance.
 */
#include "game/economy/UpgradeZone.h"

#include "game/collection/PlayerTrigger.h"
#include "game/economy/UpgradeManager.h"
#include "platform/physics/Collider.h"
#include "platform/runtime/SceneObject.h"

namespace {
// The PlayerTrigger component, not a name or tag, marks the tornado.
bool IsTornado(const Platform::Collider& other) { return other.GetSceneObject().GetComponent<PlayerTrigger>(); }
}  // namespace

void UpgradeZone::OnTriggerEnter(Platform::Collider& other) {
    if (!IsTornado(other)) return;
    if (UpgradeManager* manager = UpgradeManager::instance.Get()) manager->OpenUI();
}

void UpgradeZone::OnTriggerExit(Platform::Collider& other) {
    if (!IsTornado(other)) return;
    if (UpgradeManager* manager = UpgradeManager::instance.Get()) manager->CloseUI();
}
