#include "game/level/BrezzoSubLevelManager.h"

#include "game/collection/CollectableManager.h"
#include "game/economy/UpgradeManager.h"
#include "game/level/BrezzoLevelManager.h"
#include "game/levelend/LevelEndManager.h"
#include "game/player/PlayerController.h"
#include "game/rewards/WorldAdHandler.h"
#include "platform/content/Instantiate.h"

void BrezzoSubLevelManager::InitLevel() {
    instance = this;
    // In this order, each by the issue that brings its kind:
    if (collectableManager) collectableManager->Init();
    LevelEndManager::instance = levelEndManager;
    if (playerController) {
        playerController->GetSceneObject().SetActive(true);
        playerController->Init();
    }
    SelectAndInstantiateNextLevel();
    if (worldAdHandler) worldAdHandler->Init();
    // Last: the prices, and with them what the props are worth.
    if (UpgradeManager* upgrades = UpgradeManager::instance.Get()) upgrades->Init();
}

void BrezzoSubLevelManager::SelectAndInstantiateNextLevel() {
    BrezzoLevelManager* level = BrezzoLevelManager::instance.Get();
    if (!level || !nextLevelToSpawn) return;
    nextLevelToSeenable = level->GetNextSubLevel();
    if (!nextLevelToSeenable) return;
    // Scenery only: the clone is never set up, and goes with this sub-level.
    Platform::Instantiate(nextLevelToSeenable, *nextLevelToSpawn);
}
