#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "framework/cref/CrefEvent.h"
#include "framework/cref/CrefINT.h"
#include "framework/genericsystems/Extends.h"
#include "game/collection/Collectable.h"
#include "game/collection/CollectableManager.h"
#include "game/economy/UpgradeCard.h"
#include "game/economy/UpgradeManager.h"
#include "game/level/BrezzoLevelManager.h"
#include "game/level/BrezzoSubLevelManager.h"
#include "game/player/PlayerController.h"
#include "game/rewards/BrezzoAdsHandler.h"
#include "game/rewards/RewardAdsButton.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/FloatingJoystick.h"
#include "platform/ui/PanelGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiSystem.h"
#include "tests/economy/EconomyGame.h"

using namespace EconomyTests;
using Platform::Services::HapticPreset;
using Presets = std::vector<HapticPreset>;

namespace {

// The shipped base price list of every card.
const std::vector<std::uint64_t> basePrices{50, 100, 150, 250, 400};
constexpr int speed = UpgradeManager::speedCard;
constexpr int size = UpgradeManager::sizeCard;
constexpr int capacity = UpgradeManager::capacityCard;

class UpgradeCards : public EconomyGame {
protected:
    // The tornado in the zone and the panel faded in: the cards can be tapped.
    void EnterZone() {
        PutTornadoAt(upgradeZoneX, upgradeZoneZ);
        Seconds(0.25);
        ASSERT_TRUE(Upgrades().GetSceneObject().ActiveInHierarchy());
    }
    Platform::SceneObject& RewardButton(int position) { return Card(position).myRewardAdsButton->GetSceneObject(); }
    std::string CostText(int position) { return Card(position).costText->Text(); }
};

}  // namespace

TEST_F(UpgradeCards, PricesAreTheBaseListAThirdOfTheMoneyAndTheLastPriceAndTheyFixWhatThePropsAreWorth) {
    Start({.money = 900, .lastSpeedPrice = 10, .lastSizePrice = 50, .lastCapacityPrice = 0});
    // A third of 900 on every price, and each kind's last price on top.
    for (std::size_t i = 0; i < basePrices.size(); ++i) {
        EXPECT_EQ((*Upgrades().calculatedSpeedPrices)[i], basePrices[i] + 300 + 10);
        EXPECT_EQ((*Upgrades().calculatedSizePrices)[i], basePrices[i] + 300 + 50);
        EXPECT_EQ((*Upgrades().calculatedCapaciyPrices)[i], basePrices[i] + 300);
    }
    EXPECT_EQ(CostText(speed), "360$");
    EXPECT_EQ(CostText(size), "400$");
    EXPECT_EQ(CostText(capacity), "350$");
    EXPECT_EQ(Card(speed).nameText->Text(), "Speed");
    EXPECT_EQ(Card(capacity).levelText->Text(), "1");

    // 96 % of the five size prices, spread over the area's props by class.
    const std::uint64_t total = (400 + 450 + 500 + 600 + 750) * 96 / 100;
    const CollectableManager& registry = *CollectableManager::instance;
    const std::uint64_t counts[] = {registry.totalSellCountSmall, registry.totalSellCountMedium,
                                    registry.totalSellCountBig};
    int checked = 0;
    for (const auto& prop : registry.Collectables()) {
        if (!prop || prop->sizeIndex < 1 || prop->sizeIndex > 3) continue;
        EXPECT_EQ(prop->SellValue(), total / counts[prop->sizeIndex - 1]);
        ++checked;
    }
    EXPECT_GT(checked, 0);

    // The panel starts closed: faded out, then put away.
    Seconds(0.25);
    EXPECT_FALSE(Upgrades().GetSceneObject().ActiveSelf());
}

// Prices grow with the money and the last price from area to area: near
// the top of the range they stop there instead of wrapping round to a small
// price, and what the props are worth is 96 % of the size prices exactly,
// also where 96 times their sum is beyond the range.
TEST_F(UpgradeCards, PricesAndWhatThePropsAreWorthStopAtTheTopOfTheRange) {
    constexpr std::uint64_t top = std::numeric_limits<std::uint64_t>::max();
    struct Case {
        const char* name;
        std::uint64_t money, lastSizePrice;
        std::vector<std::uint64_t> sizePrices;
        std::uint64_t worth;
    };
    const Case cases[] = {
        {"money and last price at the top", top, top, {top, top, top, top, top}, 17708874310761169550u},
        {"the dearest just reaches the top",
         0,
         top - 400,
         {top - 350, top - 300, top - 250, top - 150, top},
         17708874310761169550u},
        {"the dearest one below the top",
         0,
         top - 401,
         {top - 351, top - 301, top - 251, top - 151, top - 1},
         17708874310761169550u},
        {"sum in range, 96 times it beyond",
         0,
         1'000'000'000'000'000'000u,
         {1'000'000'000'000'000'050u, 1'000'000'000'000'000'100u, 1'000'000'000'000'000'150u,
          1'000'000'000'000'000'250u, 1'000'000'000'000'000'400u},
         4'800'000'000'000'000'912u},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Start({.money = test.money, .lastSizePrice = test.lastSizePrice});
        EXPECT_EQ(*Upgrades().calculatedSizePrices, test.sizePrices);
        for (std::size_t i = 0; i < basePrices.size(); ++i)
            EXPECT_EQ((*Upgrades().calculatedSpeedPrices)[i], basePrices[i] + test.money / 3);
        const CollectableManager& registry = *CollectableManager::instance;
        const std::uint64_t counts[] = {registry.totalSellCountSmall, registry.totalSellCountMedium,
                                        registry.totalSellCountBig};
        for (const auto& prop : registry.Collectables()) {
            if (!prop || prop->sizeIndex < 1 || prop->sizeIndex > 3) continue;
            EXPECT_EQ(prop->SellValue(), test.worth / counts[prop->sizeIndex - 1]);
        }
    }

    // All the money buys the dearest upgrade there can be, and leaves nothing.
    Start({.money = top, .lastSpeedPrice = top});
    EnterZone();
    Tap(Card(speed).GetSceneObject());
    EXPECT_EQ(Money(), 0u);
    EXPECT_EQ(Int("Cref/Upgrades/speedUpgrade"), 1);
    EXPECT_EQ(SavedULong("lastSpeedPrice"), top);
    EXPECT_EQ(CostText(speed), "18446740000.00 B$");
}

TEST_F(UpgradeCards, TheZoneOpensThePanelForTheTornadoAndClosesItWhenItLeaves) {
    Start({.money = 1000});
    Seconds(0.25);
    Platform::PanelGroup& panel = *Upgrades()._canvasGroup;
    PutTornadoAt(upgradeZoneX, upgradeZoneZ);
    EXPECT_TRUE(Upgrades().GetSceneObject().ActiveSelf());
    EXPECT_LT(panel.Opacity(), 1.0f);
    Seconds(0.2);
    EXPECT_EQ(panel.Opacity(), 1.0f);
    // Ordinary buttons on the interface: a tap at a card's centre reaches it.
    for (int position : {speed, size, capacity}) EXPECT_TRUE(Reachable(Card(position).GetSceneObject()));
    // Between the cards, under the title, a press steers the tornado.
    const auto& rect = *panel.GetSceneObject().GetComponent<Platform::RectTransform>();
    const glm::vec3 title = rect.GetTransform().TransformPoint({0.0f, rect.GetRect().Max().y - 20.0f, 0.0f});
    auto joysticks = run->Runtime().FindObjectsOfType<Platform::FloatingJoystick>();
    ASSERT_EQ(joysticks.size(), 1u);
    EXPECT_EQ(run->Runtime().GetService<Platform::UiSystem>().HandlerAt({title.x, title.y}),
              static_cast<Platform::PointerHandler*>(joysticks[0]));

    PutTornadoAt(0.0f, -4.0f);
    EXPECT_TRUE(Upgrades().GetSceneObject().ActiveSelf()) << "still fading out";
    Seconds(0.2);
    EXPECT_EQ(panel.Opacity(), 0.0f);
    EXPECT_FALSE(Upgrades().GetSceneObject().ActiveSelf());
    EXPECT_FALSE(Reachable(Card(speed).GetSceneObject()));
}

TEST_F(UpgradeCards, TwoSpeedUpgradesRaiseBothCountersAndSaveThePriceOfTheThird) {
    Start({.money = 3000});
    EnterZone();
    const std::vector<std::uint64_t> prices = *Upgrades().calculatedSpeedPrices;
    Tap(Card(speed).GetSceneObject());
    Seconds(0.25);
    Tap(Card(speed).GetSceneObject());

    EXPECT_EQ(Int("Cref/Upgrades/speedUpgrade"), 2);
    EXPECT_EQ(Int("Cref/Upgrades/speedUpgradeCurrentLevel"), 2);
    EXPECT_EQ(Money(), 3000 - prices[0] - prices[1]);
    EXPECT_EQ(CostText(speed), Nolvo::Genericsystems::Extends::ToMoneyString(prices[2]) + "$");
    EXPECT_EQ(Card(speed).levelText->Text(), "3");
    // What a restart finds.
    EXPECT_EQ(SavedInt("speedUpgrade"), 2);
    EXPECT_EQ(SavedInt("speedUpgradeCurrentLevel"), 2);
    EXPECT_EQ(SavedULong("lastSpeedPrice"), prices[2]);
    EXPECT_EQ(SavedULong("playerMoneyCount"), Money());
    // The other kinds are untouched.
    EXPECT_EQ(Int("Cref/Upgrades/sizeUpgrade"), 0);
    EXPECT_EQ(SavedULong("lastSizePrice"), 0u);
}

TEST_F(UpgradeCards, PricesAreWorkedOutAgainForTheNextAreaAndAfterARestart) {
    Start({.money = 3000});
    EnterZone();
    const std::uint64_t second = (*Upgrades().calculatedSpeedPrices)[1];
    Tap(Card(speed).GetSceneObject());
    ASSERT_EQ(Int("Cref/Upgrades/speedUpgradeCurrentLevel"), 1);
    const std::uint64_t money = Money();

    // The win panel starts the counts of the level afresh; the next area
    // prices from the base list, a third of today's money and the last price.
    BrezzoLevelManager::instance->ShowWinPanel();
    BrezzoLevelManager::instance->WinEvent();
    ASSERT_EQ(BrezzoSubLevelManager::instance->Name(), "City2");
    EXPECT_EQ(Int("Cref/Upgrades/speedUpgradeCurrentLevel"), 0);
    EXPECT_EQ(SavedInt("speedUpgradeCurrentLevel"), 0);
    EXPECT_EQ(Card(speed).CalculateCost(), basePrices[0] + money / 3 + second);
    EXPECT_EQ(Card(size).CalculateCost(), basePrices[0] + money / 3);

    Restart();
    EXPECT_EQ(BrezzoSubLevelManager::instance->Name(), "City2");
    EXPECT_EQ(Card(speed).CalculateCost(), basePrices[0] + money / 3 + second);
    EXPECT_EQ((*Upgrades().calculatedSpeedPrices)[4], basePrices[4] + money / 3 + second);
}

TEST_F(UpgradeCards, ASixthPurchaseInALevelCostsTheFifthPrice) {
    // The prices are fixed at the start; the money to pay them comes later.
    Start({.money = 0});
    SetMoney(100000);
    EnterZone();
    const std::vector<std::uint64_t> prices = *Upgrades().calculatedCapaciyPrices;
    ASSERT_EQ(prices.size(), 5u);
    // A full storage switched the tornado off; more room switches it on.
    PlayerController::instance->DisableTornado();
    ASSERT_FALSE(PlayerController::instance->EnableTornadoPending());
    std::vector<std::uint64_t> paid;
    for (int purchase = 0; purchase < 7; ++purchase) {
        const std::uint64_t before = Money();
        Tap(Card(capacity).GetSceneObject());
        paid.push_back(before - Money());
        if (purchase == 0) {
            EXPECT_TRUE(PlayerController::instance->EnableTornadoPending());
        }
        Seconds(0.25);
    }
    EXPECT_EQ(paid, (std::vector<std::uint64_t>{prices[0], prices[1], prices[2], prices[3], prices[4], prices[4],
                                                prices[4]}));
    EXPECT_EQ(Int("Cref/Upgrades/capacityUpgrade"), 7);
    EXPECT_EQ(Int("Cref/Upgrades/capacityUpgradeCurrentLevel"), 7);
    EXPECT_EQ(SavedULong("lastCapacityPrice"), prices[4]);
}

TEST_F(UpgradeCards, MoneyEqualToThePriceBuysAndLeavesNothingWhileOneShortChangesAndSavesNothing) {
    Start({.money = 30});
    EnterZone();
    const std::uint64_t price = Card(size).CalculateCost();
    ASSERT_EQ(price, basePrices[0] + 10);
    SetMoney(price - 1);
    (void)TakeHaptics();

    Tap(Card(size).GetSceneObject());
    EXPECT_EQ(Money(), price - 1);
    EXPECT_EQ(Int("Cref/Upgrades/sizeUpgrade"), 0);
    EXPECT_EQ(Int("Cref/Upgrades/sizeUpgradeForCurrentLevel"), 0);
    EXPECT_EQ(SavedInt("sizeUpgrade"), std::nullopt);
    EXPECT_EQ(SavedInt("sizeUpgradeForCurrentLevel"), std::nullopt);
    EXPECT_EQ(SavedULong("lastSizePrice"), 0u);
    EXPECT_EQ(SavedULong("playerMoneyCount"), 30u);
    EXPECT_EQ(TakeHaptics(), (Presets{HapticPreset::Warning}));

    Seconds(0.5);
    SetMoney(price);
    Tap(Card(size).GetSceneObject());
    EXPECT_EQ(Money(), 0u);
    EXPECT_EQ(SavedULong("playerMoneyCount"), 0u);
    EXPECT_EQ(Int("Cref/Upgrades/sizeUpgrade"), 1);
    EXPECT_EQ(Int("Cref/Upgrades/sizeUpgradeForCurrentLevel"), 1);
    // The press, then the purchase.
    EXPECT_EQ(TakeHaptics(), (Presets{HapticPreset::SoftImpact, HapticPreset::Success}));
}

TEST_F(UpgradeCards, OnTheFirstLevelAShortCardShowsItsPriceAndRefusesForThreeTenthsOfASecond) {
    Start({.money = 0});
    EnterZone();
    UpgradeCard& card = Card(speed);
    EXPECT_EQ(CostText(speed), "50$");
    EXPECT_FALSE(RewardButton(speed).ActiveSelf()) << "the first level never offers the ad";
    (void)TakeHaptics();

    Tap(card.GetSceneObject());
    EXPECT_FALSE(card.ifAdRevealed);
    EXPECT_FALSE(RewardButton(speed).ActiveSelf());
    EXPECT_EQ(TakeHaptics(), (Presets{HapticPreset::Warning}));
    Frames(4);
    EXPECT_GT(std::abs(card.GetTransform().LocalEulerAngles().z), 1.0f) << "the card shakes";

    // 0.2 s after the refusal a press is still ignored, even with the money
    // there (the tap's click comes in its second frame).
    SetMoney(1000);
    Frames(6);
    Tap(card.GetSceneObject());
    EXPECT_TRUE(TakeHaptics().empty());
    EXPECT_EQ(Int("Cref/Upgrades/speedUpgrade"), 0);
    EXPECT_EQ(Money(), 1000u);

    // From 0.3 s presses count again, during the last swing.
    Seconds(0.1);
    Tap(card.GetSceneObject());
    EXPECT_EQ(Int("Cref/Upgrades/speedUpgrade"), 1);
    EXPECT_EQ(Money(), 950u);
    Seconds(0.3);
    EXPECT_NEAR(card.GetTransform().LocalEulerAngles().z, 0.0f, 1e-3f);
    EXPECT_NEAR(card.GetTransform().LocalScale().x, 1.0f, 1e-4f);
}

TEST_F(UpgradeCards, LaterLevelsGrantAShortCardFreeThroughItsRewardButton) {
    Start({.money = 0, .levelsWon = 1});
    EnterZone();
    UpgradeCard& card = Card(speed);
    EXPECT_TRUE(card.ifAdRevealed);
    EXPECT_TRUE(RewardButton(speed).ActiveSelf());
    EXPECT_EQ(card.myRewardAdsButton->myReward.myReward, RewardAdTypes::Custom);
    EXPECT_EQ(card.myRewardAdsButton->myReward.upgradeIndex, speed);
    (void)TakeHaptics();

    // No ad ready: the button takes the tap and grants nothing.
    Tap(card.GetSceneObject());
    EXPECT_EQ(Int("Cref/Upgrades/speedUpgrade"), 0);
    EXPECT_TRUE(TakeHaptics().empty());

    // An ad has loaded: the tap grants the upgrade and asks for the ad (the
    // full round with the publisher SDK is in UpgradeRewardTests).
    BrezzoAdsHandler::OnRewardedAdLoaded->Raise();
    Tap(card.GetSceneObject());
    EXPECT_EQ(Int("Cref/Upgrades/speedUpgrade"), 1);
    EXPECT_EQ(Int("Cref/Upgrades/speedUpgradeCurrentLevel"), 1);
    EXPECT_EQ(Money(), 0u) << "free";
    EXPECT_EQ(TakeHaptics(), (Presets{HapticPreset::SoftImpact})) << "a press, but no purchase";
    EXPECT_EQ(SavedULong("lastSpeedPrice"), (*Upgrades().calculatedSpeedPrices)[1]);

    // The next price is out of reach too: the offer is back, and waits for
    // the next ad.
    EXPECT_TRUE(card.ifAdRevealed);
    EXPECT_TRUE(RewardButton(speed).ActiveSelf());
    Seconds(0.25);
    Tap(card.GetSceneObject());
    EXPECT_EQ(Int("Cref/Upgrades/speedUpgrade"), 1);

    // Money enough for it: the card sells again.
    SetMoney(5000);
    EXPECT_FALSE(card.ifAdRevealed);
    EXPECT_FALSE(RewardButton(speed).ActiveSelf());
    Tap(card.GetSceneObject());
    EXPECT_EQ(Int("Cref/Upgrades/speedUpgrade"), 2);
    EXPECT_EQ(Money(), 5000 - (*Upgrades().calculatedSpeedPrices)[1]);
    EXPECT_EQ(TakeHaptics(), (Presets{HapticPreset::SoftImpact, HapticPreset::Success}));
}
