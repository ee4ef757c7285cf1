#include <gtest/gtest.h>

#include "framework/cref/CrefINT.h"
#include "framework/cref/CrefULONG.h"
#include "game/economy/UpgradeCard.h"
#include "game/economy/UpgradeManager.h"
#include "game/rewards/BrezzoAdsHandler.h"
#include "game/rewards/RewardAdsButton.h"
#include "platform/runtime/Input.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Button.h"
#include "tests/economy/EconomyGame.h"
#include "tests/level/GameRun.h"
#include "tests/rewards/AdsGame.h"

namespace {

using Nolvo::Cref::CrefINT;
using Nolvo::Cref::CrefULONG;

// The free upgrade of a later level with the publisher SDK running: the
// card's reward button asks for a real rewarded ad, which plays to its end.
class UpgradeReward : public RewardsTests::AdsGameTest {
protected:
    ~UpgradeReward() override {
        if (game) Runtime().RemoveInputSource(pointer);
    }
    std::int32_t Int(const char* path) { return Library().Load<CrefINT>(path)->Value(); }
    std::uint64_t Money() { return Library().Load<CrefULONG>("Cref/playerMoneyCount")->Value(); }
    void Tap(const Platform::SceneObject& element) {
        EconomyTests::ScheduleTap(Runtime(), pointer, element);
        Frame();
        Frame();
    }

    Platform::ScriptedInput pointer;
};

TEST_F(UpgradeReward, ALaterLevelsShortCardGrantsItsUpgradeAndPlaysTheAdWhichGrantsNothingMore) {
    {
        // An earlier session that won the first area with no money left.
        LevelTests::GameRun earlier(LevelTests::GameContent(), data.Path());
        earlier.Asset<CrefINT>("Cref/BrezzoLevelIndex").SetValue(1);
        earlier.Asset<CrefINT>("Cref/BrezzoLevelIndex").SaveValue();
    }
    BootIntoGame();
    ASSERT_TRUE(BrezzoAdsHandler::rAdsLoaded());
    Runtime().AddInputSource(pointer);
    EconomyTests::PlaceTornado(EconomyTests::upgradeZoneX, EconomyTests::upgradeZoneZ);
    Advance(0.3);

    UpgradeCard& card = *UpgradeManager::instance->InstantiatedCards.at(UpgradeManager::sizeCard);
    ASSERT_TRUE(card.ifAdRevealed);
    RewardAdsButton& reward = *card.myRewardAdsButton;
    ASSERT_TRUE(reward.GetSceneObject().ActiveInHierarchy());
    ASSERT_TRUE(reward._button->Interactable()) << "an ad is ready";

    Tap(card.GetSceneObject());
    EXPECT_EQ(Int("Cref/Upgrades/sizeUpgrade"), 1);
    EXPECT_EQ(Int("Cref/Upgrades/sizeUpgradeForCurrentLevel"), 1);
    EXPECT_EQ(Money(), 0u);
    EXPECT_TRUE(Mediation().IsShowingAd());
    EXPECT_FALSE(reward._button->Interactable()) << "one ad, one upgrade";

    // The ad plays to its end; its reward is the card's own kind, which the
    // handler leaves to the card: nothing more is granted.
    Advance(FastAds().showDuration + FastAds().loadLatency + 0.2);
    EXPECT_FALSE(Mediation().IsShowingAd());
    EXPECT_EQ(Int("Cref/Upgrades/sizeUpgrade"), 1);
    EXPECT_EQ(Int("Cref/Upgrades/speedUpgrade"), 0);
    EXPECT_EQ(Money(), 0u);
    // The next size is out of reach as well: the offer stands again with the
    // next ad loaded.
    EXPECT_TRUE(card.ifAdRevealed);
    EXPECT_TRUE(reward._button->Interactable());
}

}  // namespace
