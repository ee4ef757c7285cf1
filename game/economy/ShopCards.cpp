/*
 * Keeps a card's place in the strip so it can slide back there, and passes its press to the shop.
 */
#include "game/economy/ShopCards.h"

#include "game/economy/UI_ShopManager.h"
#include "platform/tween/TransformTweens.h"

void ShopCards::Init() { startPos = GetTransform().LocalPosition(); }

void ShopCards::GoBackToStartPos() { Platform::LocalMoveTo(GetTransform(), startPos, 0.1f); }

void ShopCards::ImPressedOnUI() {
    if (UI_ShopManager* shop = UI_ShopManager::instance.Get()) shop->SelectCardDirectlyToSlide(themeID);
}
