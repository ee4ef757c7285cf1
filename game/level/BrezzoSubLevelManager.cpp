#include "game/level/BrezzoSubLevelManager.h"

#include <string>
#include <string_view>

#include "framework/core/FlowTrace.h"
#include "game/collection/CollectableManager.h"
#include "game/economy/UpgradeManager.h"
#include "game/level/BrezzoLevelManager.h"
#include "game/levelend/LevelEndManager.h"
#include "game/player/PlayerController.h"
#include "game/rewards/WorldAdHandler.h"
#include "platform/content/Instantiate.h"
#include "platform/runtime/Runtime.h"

void BrezzoSubLevelManager::InitLevel() {
    instance = this;
    // The order matters: the player needs the registry and the level end,
    // and the prices, set last, decide what the registered props are worth.
    // The trace names each step as it runs, so the order can be followed.
    std::string steps;
    const auto ran = [&steps](std::string_view step) {
        if (!steps.empty()) steps += ", ";
        steps += step;
    };
    if (collectableManager) {
        collectableManager->Init();
        ran("collectable registry");
    }
    LevelEndManager::instance = levelEndManager;
    if (levelEndManager) ran("level end");
    if (playerController) {
        playerController->GetSceneObject().SetActive(true);
        playerController->Init();
        ran("player");
    }
    SelectAndInstantiateNextLevel();
    if (nextLevelToSeenable) ran("next area \"" + nextLevelToSeenable->ResourcePath() + "\"");
    if (worldAdHandler) {
        worldAdHandler->Init();
        ran("world ad pickups");
    }
    if (UpgradeManager* upgrades = UpgradeManager::instance.Get()) {
        upgrades->Init();
        ran("upgrade manager");
    }
    Nolvo::Core::FlowTrace& trace = GetSceneObject().GetRuntime().GetService<Nolvo::Core::FlowTrace>();
    if (trace.Enabled()) trace.Write("sub-level set up: " + steps);
}

void BrezzoSubLevelManager::SelectAndInstantiateNextLevel() {
    BrezzoLevelManager* level = BrezzoLevelManager::instance.Get();
    if (!level || !nextLevelToSpawn) return;
    nextLevelToSeenable = level->GetNextSubLevel();
    if (!nextLevelToSeenable) return;
    // Scenery only: the clone is never set up, and goes with this sub-level.
    Platform::Instantiate(nextLevelToSeenable, *nextLevelToSpawn);
}
