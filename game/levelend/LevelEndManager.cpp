#include "game/levelend/LevelEndManager.h"

#include "framework/cref/CrefINT.h"
#include "game/collection/Collectable.h"
#include "game/economy/ProgressBarController.h"
#include "game/level/BrezzoLevelManager.h"
#include "game/levelend/LevelEndAcrossManager.h"
#include "game/player/PlayerController.h"
#include "platform/runtime/SceneObject.h"

void LevelEndManager::Init() { instance = this; }

void LevelEndManager::SpawnNextLevelLetters() {
    if (letterParent) letterParent->GetSceneObject().SetActive(true);
}

void LevelEndManager::RemoveLetter(Collectable& currentCollectable) {
    levelEndAcrossManager->CreateBridge(currentCollectable);
}

void LevelEndManager::StartChangingLevel() {
    PlayerController::instance->DisableJoystick();
    PlayerController::instance->LevelEnded();
    // The theme shop and its button close here: UI_ShopManager.instance.CloseShopForLevelChanging(), when the shop
    // lands.
    levelEndAcrossManager->GoTowardsStartPos();
}

void LevelEndManager::GoNextLevel() {
    progressBarStep->SetValue(0);
    progressBarStep->SaveValue();
    if (ProgressBarController::instance) ProgressBarController::instance->ResetProgressBar();
    BrezzoLevelManager::instance->ShowWinPanel();
}
