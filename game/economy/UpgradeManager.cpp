#include "game/economy/UpgradeManager.h"

#include <algorithm>

#include "framework/core/MoneyArithmetic.h"
#include "framework/cref/CrefINT.h"
#include "framework/cref/CrefULONG.h"
#include "game/collection/CollectableManager.h"
#include "game/economy/UpgradeCard.h"
#include "platform/content/Instantiate.h"
#include "platform/runtime/SceneObject.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/PanelGroup.h"
#include "platform/ui/UiTweens.h"

namespace {
constexpr float fadeDuration = 0.2f;
}  // namespace

void UpgradeManager::Awake() {
    instance = this;
    // One clone per cardList entry keeps the positions of both vectors aligned, which BuildCards
    // relies on.
    for (std::size_t i = 0; i < cardList.size(); ++i)
        if (cardToSpawn && upgradeUIContainer)
            InstantiatedCards.emplace_back(&Platform::Instantiate(cardToSpawn, *upgradeUIContainer));
    if (newPrices.empty()) newPrices = upgradeCardCosts;
    for (const std::uint64_t price : newPrices) {
        calculatedSpeedPrices->push_back(price);
        calculatedSizePrices->push_back(price);
        calculatedCapaciyPrices->push_back(price);
    }
}

void UpgradeManager::Init() {
    GetSceneObject().SetActive(true);
    FixNewPrices();
    BuildCards();
    SetTotalGainAmountFromCollectables();
    GetSceneObject().SetActive(false);
    CloseUI();
}

void UpgradeManager::SetNewPrices() {
    FixNewPrices();
    BuildCards();
    SetTotalGainAmountFromCollectables();
}

void UpgradeManager::FixNewPrices() {
    lastSpeedPrice->LoadValue();
    lastSizePrice->LoadValue();
    lastCapacityPrice->LoadValue();
    // Sampled now only: the prices do not follow the money during the level.
    const std::uint64_t third = playerTotalMoney->Value() / 3;
    // The lists were made as long as the base list; one set longer in the
    // inspector since grows with it rather than be written past its end.
    for (auto* list : {calculatedSpeedPrices.get(), calculatedSizePrices.get(), calculatedCapaciyPrices.get()})
        if (list->size() < newPrices.size()) list->resize(newPrices.size());
    // Prices stop at the top of the range: one wrapped round would be small.
    const auto price = [third](std::uint64_t base, const Nolvo::Cref::CrefULONG& last) {
        return Nolvo::Core::SaturatingAdd(Nolvo::Core::SaturatingAdd(base, third), last.Value());
    };
    for (std::size_t i = 0; i < newPrices.size(); ++i) {
        (*calculatedSpeedPrices)[i] = price(newPrices[i], *lastSpeedPrice);
        (*calculatedSizePrices)[i] = price(newPrices[i], *lastSizePrice);
        (*calculatedCapaciyPrices)[i] = price(newPrices[i], *lastCapacityPrice);
    }
}

void UpgradeManager::BuildCards() {
    // The list follows the position in cardList, while info.index travels to the card separately,
    // so the level data has to list speed, size and capacity in that order for both to agree.
    const std::shared_ptr<std::vector<std::uint64_t>> lists[] = {calculatedSpeedPrices, calculatedSizePrices,
                                                                 calculatedCapaciyPrices};
    const std::size_t built = std::min({InstantiatedCards.size(), cardList.size(), std::size(lists)});
    for (std::size_t position = 0; position < built; ++position) {
        UpgradeCard* card = InstantiatedCards[position].Get();
        if (!card) continue;
        const CardInfos& info = cardList[position];
        card->BuildCard(info.index, lists[position], info.sprite, info.crefInt, info.name);
    }
}

void UpgradeManager::SetTotalGainAmountFromCollectables() {
    // The content check insists on five base prices; a shorter list built in
    // code sums what there is rather than read past its end.
    const std::size_t count = std::min(pricedUpgrades, calculatedSizePrices->size());
    std::uint64_t sum = 0;
    for (std::size_t i = 0; i < count; ++i) sum = Nolvo::Core::SaturatingAdd(sum, (*calculatedSizePrices)[i]);
    // Exact, also where 96 times the sum is beyond the range.
    const std::uint64_t total = Nolvo::Core::ScaledBy(sum, 96, 100);
    if (CollectableManager* registry = CollectableManager::instance.Get()) registry->CalculateSellValue(total);
}

void UpgradeManager::SetLastValueSpeed(std::uint64_t lastValue) {
    lastSpeedPrice->SetValue(lastValue);
    lastSpeedPrice->SaveValue();
}

void UpgradeManager::SetLastValueSize(std::uint64_t lastValue) {
    lastSizePrice->SetValue(lastValue);
    lastSizePrice->SaveValue();
}

void UpgradeManager::SetLastValueCapacity(std::uint64_t lastValue) {
    lastCapacityPrice->SetValue(lastValue);
    lastCapacityPrice->SaveValue();
}

void UpgradeManager::SaveLastPrices() {
    lastSpeedPrice->SaveValue();
    lastCapacityPrice->SaveValue();
    lastSizePrice->SaveValue();
}

// The counts of what was bought start again; a size boost still running
// stays on top of the size count until it ends, and only the count is saved.
void UpgradeManager::ResetSizeUpgradeCurrentLevel() {
    sizeUpgradeForCurrentLevel->SetOwnValue(0);
    speedUpgradeCurrentLevel->SetOwnValue(0);
    capacityUpgradeCurrentLevel->SetOwnValue(0);
    sizeUpgradeForCurrentLevel->SaveValue();
    speedUpgradeCurrentLevel->SaveValue();
    capacityUpgradeCurrentLevel->SaveValue();
}

void UpgradeManager::OpenUI() {
    // A finished CloseUI leaves the object inactive, so it is activated before the fade starts.
    GetSceneObject().SetActive(true);
    Platform::PanelGroup& group = *_canvasGroup;
    Platform::KillTweens(group);
    Platform::Handle<Platform::PanelGroup> panel(group);
    Platform::Fade(group, 1.0f, fadeDuration).OnComplete([panel] {
        if (panel) panel->SetOpacity(1.0f);
    });
}

void UpgradeManager::CloseUI() {
    Platform::PanelGroup& group = *_canvasGroup;
    Platform::KillTweens(group);
    // The callback runs after the fade, when the manager or its group may be gone, hence a handle
    // tested there rather than a bare this. Switching the object off waits for that moment too, so
    // the fade-out can be seen.
    Platform::Handle<UpgradeManager> self(this);
    Platform::Fade(group, 0.0f, fadeDuration).OnComplete([self] {
        if (!self || !self->_canvasGroup) return;
        self->_canvasGroup->SetOpacity(0.0f);
        self->GetSceneObject().SetActive(false);
    });
}
