/*
 * Runs the end of an area as a chain of hand-overs: each letter goes to the bridge manager, the
 * last one used comes back through StartChangingLevel, and the drive begun there ends in
 * GoNextLevel.
 */
#include "game/levelend/LevelEndManager.h"

#include "framework/cref/CrefINT.h"
#include "game/collection/Collectable.h"
#include "game/economy/ProgressBarController.h"
#include "game/economy/UI_ShopManager.h"
#include "game/levelend/LevelEndAcrossManager.h"
#include "game/player/PlayerController.h"
#include "game/rewards/LevelInPlay.h"
#include "platform/runtime/Reach.h"
#include "platform/runtime/SceneObject.h"

// Replaces whatever instance held; a used letter and the end of the drive find the manager through
// it.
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
    // No theme change while the tornado crosses: the shop closes, even mid-opening, and its button goes.
    if (UI_ShopManager* shop = UI_ShopManager::instance.Get()) shop->CloseShopForLevelChanging();
    levelEndAcrossManager->GoTowardsStartPos();
}

void LevelEndManager::GoNextLevel() {
    // Set before saving, so that the zero is stored and not the finished area's count.
    progressBarStep->SetValue(0);
    progressBarStep->SaveValue();
    if (ProgressBarController::instance) ProgressBarController::instance->ResetProgressBar();
    Platform::Reach<LevelInPlay>::Get()->ShowWinPanel();
}
