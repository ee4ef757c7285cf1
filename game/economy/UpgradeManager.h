#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/content/Template.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/Transform.h"

namespace Nolvo::Cref {
class CrefINT;
class CrefULONG;
}  // namespace Nolvo::Cref

namespace Platform {
class PanelGroup;
}

class UpgradeCard;

// The upgrade panel, one per scene: it clones a card per upgrade kind,
// recomputes the price lists at the start of every sub-level (base list +
// a third of the money + the price the kind had reached at its last
// purchase, saved) and tells the area's registry what all its props are
// worth together: 96 % of the first five size prices.
class UpgradeManager : public Platform::Behaviour {
public:
    // One card as the level data describes it.
    struct CardInfos {
        // 0 speed, 1 size, 2 capacity; any other index is a card without a kind.
        std::int32_t index = 0;
        // The picture on the card's button image.
        std::string sprite;
        // The permanent upgrade level of this kind, the one the effects read.
        Platform::Handle<Nolvo::Cref::CrefINT> crefInt;
        // The title on the card.
        std::string name;
    };

    // Card positions of the three kinds; positions beyond them are never built.
    static constexpr std::int32_t speedCard = 0;
    static constexpr std::int32_t sizeCard = 1;
    static constexpr std::int32_t capacityCard = 2;
    // The total worth reads this many size prices.
    static constexpr std::size_t pricedUpgrades = 5;

    // The one manager; set when it is created.
    static inline Platform::Handle<UpgradeManager> instance;

    // ---- level data, in order --------------------------------------------
    // The base price list; at least five entries.
    std::vector<std::uint64_t> upgradeCardCosts;
    Platform::TemplateRef<UpgradeCard> cardToSpawn;
    Platform::Handle<Platform::Transform> upgradeUIContainer;
    Platform::Handle<Platform::PanelGroup> _canvasGroup;
    // One entry per card, in display order.
    std::vector<CardInfos> cardList;
    // Upgrades of each kind bought in the current level; the size counter is
    // also the size level the suction and the size rule read.
    Platform::Handle<Nolvo::Cref::CrefINT> sizeUpgradeForCurrentLevel;
    Platform::Handle<Nolvo::Cref::CrefINT> speedUpgradeCurrentLevel;
    Platform::Handle<Nolvo::Cref::CrefINT> capacityUpgradeCurrentLevel;
    // The working base list; filled from upgradeCardCosts when left empty.
    std::vector<std::uint64_t> newPrices;
    // The price of the next upgrade of each kind right after its last
    // purchase; saved.
    Platform::Handle<Nolvo::Cref::CrefULONG> lastSpeedPrice;
    Platform::Handle<Nolvo::Cref::CrefULONG> lastSizePrice;
    Platform::Handle<Nolvo::Cref::CrefULONG> lastCapacityPrice;
    // The player's money balance, sampled once per sub-level.
    Platform::Handle<Nolvo::Cref::CrefULONG> playerTotalMoney;

    // ---- state -----------------------------------------------------------
    // The current price lists of the three kinds. Each card holds its own
    // kind's list (shared, not copied), so a recomputation reaches the cards.
    std::shared_ptr<std::vector<std::uint64_t>> calculatedSpeedPrices = std::make_shared<std::vector<std::uint64_t>>();
    std::shared_ptr<std::vector<std::uint64_t>> calculatedSizePrices = std::make_shared<std::vector<std::uint64_t>>();
    std::shared_ptr<std::vector<std::uint64_t>> calculatedCapaciyPrices =
        std::make_shared<std::vector<std::uint64_t>>();
    // The card clones, in cardList order.
    std::vector<Platform::Handle<UpgradeCard>> InstantiatedCards;

    // Once per sub-level, as the last step of its set-up: new prices, the
    // cards rebuilt, the props' worth, and the panel left closed.
    void Init();
    // The same without touching the panel.
    void SetNewPrices();
    void FixNewPrices();
    void BuildCards();
    void SetTotalGainAmountFromCollectables();

    // Set that kind's last price and save it; the cards call these after
    // each purchase.
    void SetLastValueSpeed(std::uint64_t lastValue);
    void SetLastValueSize(std::uint64_t lastValue);
    void SetLastValueCapacity(std::uint64_t lastValue);
    void SaveLastPrices();
    // The three per-level counters back to 0, each saved.
    void ResetSizeUpgradeCurrentLevel();

    // Fade the panel in or out over 0.2 s from its current opacity. The
    // later request wins: a re-entry during the closing fade stops it, so
    // the panel cannot vanish under a player standing in the zone.
    void OpenUI();
    void CloseUI();

    void Awake() override;
};
