#pragma once

#include <vector>

#include "platform/content/ContentProblem.h"

namespace Platform {
class ContentLibrary;
}

// The shop's cards against the level's themes, across files: every shop
// (UI_ShopManager) must list one card per theme of every level
// (BrezzoLevelManager), and card i must show theme i. A shop that does not
// would preview, price and sell the wrong theme.
void ValidateShopCardsAgainstThemes(const Platform::ContentLibrary& library,
                                    std::vector<Platform::ContentProblem>& problems);
