/*
 * Follows a rewarded ad from the button to what the player receives, using the booted game and the
 * simulated mediation SDK. `ButtonRig` builds a separate button to check how it switches between
 * ready and loading, while `Watch` asks the handler directly and waits the ad out, so that the
 * grant can be read from the player. Diamonds are checked in memory and, through `SavedDiamonds`,
 * in the save file. Both ways need the handler, which exists only some seconds after `Boot`; hence
 * `BootIntoGame` in all tests but the first.
 */
#include <cstdint>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "framework/cref/CrefINT.h"
#include "framework/cref/CrefULONG.h"
#include "game/player/JoystickHandler.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerSizeManager.h"
#include "game/rewards/BrezzoAdsHandler.h"
#include "game/rewards/RewardAdsButton.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"
#include "tests/rewards/AdsGame.h"

namespace RewardsTests {
namespace {

using Kind = RewardType::RewardAdTypes;

// The defaults are neutral, no stars and a factor of 1, so a test passes only the amount its kind
// uses.
RewardType Reward(Kind kind, std::int32_t stars = 0, float speed = 1.0f) {
    RewardType reward;
    reward.myReward = kind;
    reward.StarCount = stars;
    reward.SpeedMultipler = speed;
    return reward;
}

// Loads the file through a second cref with the same Id, leaving the one under test untouched. An
// absent file gives nullopt, which keeps "not saved" apart from a saved 0.
std::optional<std::uint64_t> SavedDiamonds(const Nolvo::Cref::CrefULONG& diamonds) {
    Nolvo::Cref::CrefULONG probe;
    probe.Id = diamonds.Id;
    if (!std::filesystem::exists(probe.SaveFilePath())) return std::nullopt;
    probe.LoadValue();
    return probe.Value();
}

// A reward button of its own on a fresh object, with its caption and its
// loading indicator.
struct ButtonRig {
    explicit ButtonRig(Platform::Runtime& runtime, bool active = true)
        : object(runtime.CreateObject("Reward button")),
          caption(runtime.CreateObject("Free", &object.GetTransform())),
          loading(runtime.CreateObject("Loading", &object.GetTransform())) {
        // Inactive while it is wired: the button sets its look when enabled, and needs the caption
        // and the loading indicator by then.
        object.SetActive(false);
        button = &object.AddComponent<Platform::Button>();
        label = &caption.AddComponent<Platform::TextLabel>();
        reward = &object.AddComponent<RewardAdsButton>();
        reward->freeText = label;
        reward->LoadingAnim = &loading;
        object.SetActive(active);
    }
    // All three parts must agree. In a mixed state both this and `ShowsLoading` are false, so a
    // half-switched button fails either check.
    bool ShowsReady() const { return button->Interactable() && caption.ActiveSelf() && !loading.ActiveSelf(); }
    bool ShowsLoading() const { return !button->Interactable() && !caption.ActiveSelf() && loading.ActiveSelf(); }

    Platform::SceneObject& object;
    Platform::SceneObject& caption;
    Platform::SceneObject& loading;
    Platform::Button* button = nullptr;
    Platform::TextLabel* label = nullptr;
    RewardAdsButton* reward = nullptr;
};

class RewardButtonTest : public AdsGameTest {
protected:
    PlayerController& Player() { return *PlayerController::instance; }
    // Shows the rewarded ad for `reward` and lets it play to its end.
    void Watch(const RewardType& reward) {
        ASSERT_TRUE(BrezzoAdsHandler::rAdsLoaded());
        BrezzoAdsHandler::ShowRewardedAd(reward);
        // With `FastAds` this is 1.0 + 0.5 + 0.2 = 1.7 s: the ad, the load of the next one and a
        // margin. The next `Watch` therefore finds an ad ready.
        Advance(FastAds().showDuration + FastAds().loadLatency + 0.2);
    }
};

TEST_F(RewardButtonTest, AButtonEnabledBeforeTheHandlerExistsStartsNonInteractable) {
    Boot();
    ASSERT_FALSE(BrezzoAdsHandler::instance);
    ButtonRig rig(Runtime());
    EXPECT_TRUE(rig.ShowsLoading());
}

TEST_F(RewardButtonTest, InteractableOnlyWhileARewardedAdIsReady) {
    BootIntoGame();
    ASSERT_TRUE(BrezzoAdsHandler::rAdsLoaded());
    ButtonRig rig(Runtime());
    EXPECT_TRUE(rig.ShowsReady()) << "enabled with an ad ready";
    Frame();

    rig.reward->myReward = Reward(Kind::Star, 3);
    ASSERT_TRUE(rig.button->Click());
    EXPECT_TRUE(rig.ShowsLoading()) << "pressed: waits for the next ad";
    EXPECT_FALSE(rig.button->Click()) << "a second press is refused";

    // The ad plays, the unit loads the next one and the loaded event turns
    // the button back on.
    Advance(FastAds().showDuration + FastAds().loadLatency + 0.2);
    EXPECT_TRUE(rig.ShowsReady());

    // An ad is still loaded at this point, so the change to loading comes from the event itself
    // and not from a look at the SDK.
    BrezzoAdsHandler::OnRewardeConsumed->Raise();
    EXPECT_TRUE(rig.ShowsLoading());
    BrezzoAdsHandler::OnRewardedAdLoaded->Raise();
    EXPECT_TRUE(rig.ShowsReady());

    // No event arrives here; on being enabled the button has to look up by itself whether an ad is
    // ready.
    rig.object.SetActive(false);
    rig.object.SetActive(true);
    EXPECT_TRUE(rig.ShowsReady()) << "re-enabled with an ad still ready";

    // Destroys the rig's object, so nothing of the rig may be used afterwards. Both counts must
    // drop to 0, or a later event would call into a destroyed button.
    Runtime().DestroyImmediate(rig.reward->GetSceneObject());
    EXPECT_EQ(BrezzoAdsHandler::OnRewardedAdLoaded->SubscriberCount(), 0u);
    EXPECT_EQ(BrezzoAdsHandler::OnRewardeConsumed->SubscriberCount(), 0u);
}

TEST_F(RewardButtonTest, APressWithNoAdReadyGrantsNothingAndTheButtonWaitsForTheNextAd) {
    Platform::Services::AdMediationOptions options = FastAds();
    options.fillRate = 0.0;
    BootIntoGame(options);
    ButtonRig rig(Runtime());
    EXPECT_TRUE(rig.ShowsLoading());
    Frame();
    const std::uint64_t before = Player().playerDiamond->Value();
    // Called directly, since the button is not interactable without an ad and would refuse a
    // click.
    rig.reward->ConsumeReward();
    EXPECT_EQ(log.Count("[VIMSY] Rewarded ad is not loaded yet"), 1);
    Advance(5.0);
    EXPECT_EQ(Player().playerDiamond->Value(), before);
    EXPECT_TRUE(rig.ShowsLoading());
}

TEST_F(RewardButtonTest, EachKindGrantsItsOwnBoostThroughThePlayer) {
    BootIntoGame();
    PlayerController& player = Player();
    // An even level keeps the half whole: 4 + 2 = 6.
    player.capacityUpgradeCref->SetValue(4);
    const std::uint64_t diamonds = player.playerDiamond->Value();
    const std::int32_t size = player._playerSizeManager->CurrentSize();

    Watch(Reward(Kind::Star, 3));
    EXPECT_EQ(player.playerDiamond->Value(), diamonds + 3);
    EXPECT_EQ(SavedDiamonds(*player.playerDiamond), diamonds + 3);

    // The seven ads of this test take 7 x 1.7 = 11.9 s in all. Boosts last 30 s, so the earlier
    // ones still stand when the last kind is checked.
    Watch(Reward(Kind::Speed, 0, 2.0f));
    EXPECT_FLOAT_EQ(player._joystickHandler->rewardedSpeed, 2.0f);
    Watch(Reward(Kind::Size));
    EXPECT_EQ(player._playerSizeManager->CurrentSize(), size + 1);
    Watch(Reward(Kind::Capacity));
    EXPECT_EQ(player.capacityUpgradeCref->Value(), 6) << "half of level 4 on top";

    // Kinds without a grant, and one the game does not know.
    for (Kind none : {Kind::Money, Kind::Custom, static_cast<Kind>(7)}) {
        // Amounts of 5 and 3.0 differ from what is already granted, so a kind wrongly treated as
        // stars or speed would show.
        RewardType reward = Reward(none, 5, 3.0f);
        Watch(reward);
        EXPECT_EQ(player.playerDiamond->Value(), diamonds + 3);
        EXPECT_FLOAT_EQ(player._joystickHandler->rewardedSpeed, 2.0f);
        EXPECT_EQ(player._playerSizeManager->CurrentSize(), size + 1);
        EXPECT_EQ(player.capacityUpgradeCref->Value(), 6);
    }
}

// The reward rides on the ad it was asked with: a second reward event for
// the same ad, or a later ad shown without a new request, grants nothing.
TEST_F(RewardButtonTest, AWatchedAdGrantsItsRewardOnce) {
    BootIntoGame();
    const std::uint64_t diamonds = Player().playerDiamond->Value();
    Watch(Reward(Kind::Star, 3));
    ASSERT_EQ(Player().playerDiamond->Value(), diamonds + 3);

    const Platform::Services::AdInfo info{"brezzo-rewarded-aos", "REWARDED", "Simulated Network", "", 0.0};
    // The ad has closed and its reward is paid out; this raises the SDK's reward event once more
    // for the same unit.
    Mediation().Rewarded.OnAdReceivedRewardEvent.Raise("brezzo-rewarded-aos", Platform::Services::AdReward{"reward", 1},
                                                       info);
    Advance(1.0);
    EXPECT_EQ(Player().playerDiamond->Value(), diamonds + 3);

    ASSERT_TRUE(Mediation().IsRewardedAdReady("brezzo-rewarded-aos"));
    // Goes to the SDK past the handler, so the ad plays to its end with no reward attached to it.
    Mediation().ShowRewardedAd("brezzo-rewarded-aos");
    Advance(FastAds().showDuration + FastAds().loadLatency + 0.2);
    EXPECT_EQ(Player().playerDiamond->Value(), diamonds + 3);
}

// Nothing to add, and the balance is still written once: what it held in
// memory reaches its file.
TEST_F(RewardButtonTest, AStarRewardOfZeroGrantsNothingAndSavesTheBalanceOnce) {
    BootIntoGame();
    Nolvo::Cref::CrefULONG& diamonds = *Player().playerDiamond;
    diamonds.SetValue(41);
    // With the file gone, a balance found on disk later can only have been written after this
    // line. Removing a file that does not exist is no error.
    std::filesystem::remove(diamonds.SaveFilePath());
    Watch(Reward(Kind::Star, 0));
    EXPECT_EQ(diamonds.Value(), 41u);
    EXPECT_EQ(SavedDiamonds(diamonds), 41u);
    std::filesystem::remove(diamonds.SaveFilePath());
    // About 60 frames, enough for any repeated save to bring the removed file back.
    Advance(1.0);
    EXPECT_FALSE(SavedDiamonds(diamonds)) << "saved once, not every frame";
}

}  // namespace
}  // namespace RewardsTests
