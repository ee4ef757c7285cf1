/*
 * Collects the effect names that the behaviours declare into one place, under short names and as a
 * single list. Each constant takes its value from the class that plays the sound, so a name
 * changed there changes here too. The list adds three names straight from their classes: the
 * shop's refusal, the leaderboard's slide and the button's click. It is written out by hand, so a
 * new constant joins it only when it is added there as well.
 */
#pragma once

#include <string_view>

#include "framework/leaderboard/LeaderboardController.h"
#include "game/collection/CollectableRotator.h"
#include "game/collection/StorageController.h"
#include "game/economy/UI_ShopManager.h"
#include "game/economy/UpgradeCard.h"
#include "game/level/BrezzoLevelManager.h"
#include "game/levelend/LevelEndAcrossManager.h"
#include "game/player/PlayerController.h"
#include "game/rewards/AdPickupWorld.h"
#include "platform/ui/Button.h"

// The effects the game plays, by the names of their assets in the level
// data (assets/Audio/Effects); each behaviour names its own.
namespace GameSounds {

// Being inline, each constant is one object shared by all the sources that include this header.
inline constexpr std::string_view Suction = CollectableRotator::suctionSound;
inline constexpr std::string_view Pickup = StorageController::pickupSound;
inline constexpr std::string_view StorageFull = StorageController::fullSound;
inline constexpr std::string_view Unload = StorageController::unloadSound;
inline constexpr std::string_view PileCollected = StorageController::pileSound;
inline constexpr std::string_view MoneyCount = PlayerController::moneyCountSound;
inline constexpr std::string_view UpgradeBought = UpgradeCard::boughtSound;
// This is the upgrade card's refusal. The shop has its own constant, which the list names
// separately, so the list holds a name twice if the two are equal.
inline constexpr std::string_view Refused = UpgradeCard::refusedSound;
inline constexpr std::string_view ThemeBought = BrezzoLevelManager::themeBoughtSound;
inline constexpr std::string_view LetterTaken = CollectableRotator::letterSound;
inline constexpr std::string_view BridgeBuilt = LevelEndAcrossManager::bridgeSound;
inline constexpr std::string_view Win = BrezzoLevelManager::winSound;
// A string_view holds no text of its own; it refers to the characters of the class's constant.
inline constexpr std::string_view AdPickup = AdPickupWorld::pickupSound;

// Every effect the game, its framework and its interface play.
inline constexpr std::string_view All[] = {Suction,
                                           Pickup,
                                           StorageFull,
                                           Unload,
                                           PileCollected,
                                           MoneyCount,
                                           UpgradeBought,
                                           Refused,
                                           UI_ShopManager::refusedSound,
                                           ThemeBought,
                                           LetterTaken,
                                           BridgeBuilt,
                                           Win,
                                           AdPickup,
                                           Nolvo::UI::Leaderboard::LeaderboardController::slideSound,
                                           Platform::Button::defaultClickSound};

}  // namespace GameSounds
