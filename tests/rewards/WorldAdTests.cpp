#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "framework/cref/CrefINT.h"
#include "framework/cref/CrefULONG.h"
#include "game/level/BrezzoLevelManager.h"
#include "game/player/JoystickHandler.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerSizeManager.h"
#include "game/rewards/AdPickupWorld.h"
#include "game/rewards/BrezzoAdsHandler.h"
#include "game/rewards/RewardAdsButton.h"
#include "game/rewards/UI_WorldAdvertisement.h"
#include "game/rewards/WorldAdHandler.h"
#include "platform/physics/RigidBody.h"
#include "platform/runtime/Input.h"
#include "platform/runtime/SceneObject.h"
#include "platform/services/TestAdOverlay.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/rewards/AdsGame.h"

namespace RewardsTests {
namespace {

using Kind = RewardType::RewardAdTypes;

constexpr float respawnSeconds = 12.0f;
constexpr float boostSeconds = 30.0f;

// The first area of the shipped game with its world ad pickups: speed (on
// the street crossing south of the start), size, then diamonds.
class WorldAdTest : public AdsGameTest {
protected:
    void StartGame(Platform::Services::AdMediationOptions options = FastAds()) {
        BootIntoGame(options);
        ASSERT_TRUE(WorldAdHandler::instance);
        ASSERT_TRUE(UI_WorldAdvertisement::instance);
        ASSERT_EQ(Handler().pickups.size(), 3u);
        ASSERT_EQ(Speed().rewardType.myReward, Kind::Speed);
        ASSERT_EQ(Size().rewardType.myReward, Kind::Size);
        ASSERT_EQ(Diamonds().rewardType.myReward, Kind::Star);
    }

    WorldAdHandler& Handler() { return *WorldAdHandler::instance; }
    UI_WorldAdvertisement& Panel() { return *UI_WorldAdvertisement::instance; }
    PlayerController& Player() { return *PlayerController::instance; }
    AdPickupWorld& Speed() { return *Handler().pickups[0]; }
    AdPickupWorld& Size() { return *Handler().pickups[1]; }
    AdPickupWorld& Diamonds() { return *Handler().pickups[2]; }
    static bool Shown(const AdPickupWorld& pickup) { return pickup.GetSceneObject().ActiveSelf(); }
    bool PanelOpen() { return Panel().GetSceneObject().ActiveSelf(); }
    const AdPickupWorld* Offer() { return Panel().selectedReward.Get(); }
    float RewardedSpeed() { return Player()._joystickHandler->rewardedSpeed; }

    void HideAll() {
        for (const auto& pickup : Handler().pickups) pickup->HideFromWorld();
    }
    // The next respawn check comes `seconds` from now.
    void NextCheckIn(float seconds) { Handler().timer = respawnSeconds - seconds; }

    // Puts the tornado down at a place of the area; its trigger meets what
    // stands there at the next physics step.
    void PutTornadoAt(glm::vec3 position) {
        Platform::RigidBody& body = *Player()._joystickHandler->rb;
        body.SetVelocity(glm::vec3(0.0f));
        body.GetSceneObject().GetTransform().SetPosition(position);
        Advance(0.1);
    }
    void PutTornadoOn(const AdPickupWorld& pickup) { PutTornadoAt(pickup.GetSceneObject().GetTransform().Position()); }

    // A finger's press and release at the centre of a control, as the
    // window's pointer delivers it.
    void Tap(const Platform::Component& control) {
        const Platform::RectTransform& rect = *control.GetSceneObject().GetComponent<Platform::RectTransform>();
        const glm::vec3 centre = rect.GetTransform().TransformPoint(glm::vec3(rect.GetRect().Center(), 0.0f));
        const glm::vec2 screen(centre.x, centre.y);
        Runtime().GetInput().Queue({Platform::InputEvent::Kind::PointerDown, Platform::Key::None, screen});
        Frame();
        Runtime().GetInput().Queue({Platform::InputEvent::Kind::PointerUp, Platform::Key::None, screen});
        Frame();
    }

    // Presses the panel's reward button and lets the simulated ad run its
    // course; returns whether the press was taken.
    bool WatchThroughThePanel() {
        const bool pressed = Panel().mybutton->GetComponent<Platform::Button>()->Click();
        Advance(FastAds().showDuration + FastAds().loadLatency + 0.2);
        return pressed;
    }
};

// Three checks 12 s apart bring the hidden pickups back one at a time, in
// the handler's order; a running speed boost holds the speed pickup back
// until its 30 s are over.
TEST_F(WorldAdTest, ChecksBringOneHiddenPickupBackEveryTwelveSecondsInListOrder) {
    StartGame();
    HideAll();
    NextCheckIn(respawnSeconds);
    Advance(respawnSeconds - 0.1);
    EXPECT_FALSE(Shown(Speed()) || Shown(Size()) || Shown(Diamonds())) << "not before 12 s";
    Advance(0.2);
    EXPECT_TRUE(Shown(Speed()));
    EXPECT_FALSE(Shown(Size()) || Shown(Diamonds())) << "one per check";
    Advance(respawnSeconds);
    EXPECT_TRUE(Shown(Size()));
    EXPECT_FALSE(Shown(Diamonds()));
    Advance(respawnSeconds);
    EXPECT_TRUE(Shown(Diamonds()));

    // A speed boost: speed is skipped, the next hidden kind comes instead.
    HideAll();
    Player().UpdateSpeedWithReward(2.0f);
    EXPECT_TRUE(Handler().isSpeedEnabled);
    NextCheckIn(respawnSeconds);
    Advance(respawnSeconds + 0.1);
    EXPECT_FALSE(Shown(Speed()));
    EXPECT_TRUE(Shown(Size()));
    Advance(respawnSeconds);
    EXPECT_FALSE(Shown(Speed()));
    EXPECT_TRUE(Shown(Diamonds()));
    // The boost ends at 30 s; the check at 36 s may show speed again.
    Advance(boostSeconds - 2 * respawnSeconds);
    EXPECT_FLOAT_EQ(RewardedSpeed(), 1.0f);
    EXPECT_FALSE(Handler().isSpeedEnabled);
    Advance(3 * respawnSeconds - boostSeconds);
    EXPECT_TRUE(Shown(Speed()));
}

// A factor of 1.0 changes no speed, yet the boost is a boost: the speed
// pickups stay away for its 30 s.
TEST_F(WorldAdTest, ASpeedRewardOfOneStillHidesTheSpeedPickupsForThirtySeconds) {
    StartGame();
    RewardType reward = Speed().rewardType;
    reward.SpeedMultipler = 1.0f;
    BrezzoAdsHandler::ShowRewardedAd(reward);
    Advance(FastAds().showDuration + 0.1);
    const double granted = Now();
    EXPECT_FLOAT_EQ(RewardedSpeed(), 1.0f);
    EXPECT_FALSE(Shown(Speed()));
    EXPECT_TRUE(Handler().isSpeedEnabled);
    Advance(boostSeconds - 1.0 - (Now() - granted));
    EXPECT_FALSE(Shown(Speed())) << "two respawn checks have passed";
    EXPECT_TRUE(Handler().isSpeedEnabled);
    Advance(1.2);
    EXPECT_FALSE(Handler().isSpeedEnabled);
    Advance(respawnSeconds);
    EXPECT_TRUE(Shown(Speed()));
}

// The size pickup the tornado stands in goes with the others of its kind;
// when the size boost is over, size comes back while a later speed boost
// still keeps speed away.
TEST_F(WorldAdTest, ASizeBoostHidesEverySizePickupAtOnceAndEndsOnItsOwn) {
    StartGame();
    PutTornadoOn(Size());
    ASSERT_EQ(Offer(), &Size());
    const std::int32_t size = Player()._playerSizeManager->CurrentSize();
    Player().SetRewardedSize();
    EXPECT_FALSE(Shown(Size())) << "at once, though the tornado is inside";
    EXPECT_FALSE(PanelOpen()) << "and its offer with it";
    EXPECT_EQ(Player()._playerSizeManager->CurrentSize(), size + 1);
    PutTornadoAt({0.0f, 0.0f, -4.0f});

    Advance(10.0);
    Player().UpdateSpeedWithReward(1.5f);
    EXPECT_FALSE(Shown(Speed()));
    Advance(boostSeconds - 10.0 + 0.2);
    EXPECT_EQ(Player()._playerSizeManager->CurrentSize(), size);
    EXPECT_FALSE(Handler().isSizeEnabled);
    EXPECT_TRUE(Handler().isSpeedEnabled);
    NextCheckIn(1.0f);
    Advance(1.1);
    EXPECT_TRUE(Shown(Size())) << "speed, first in the list, is still held back";
    EXPECT_FALSE(Shown(Speed()));
}

TEST_F(WorldAdTest, EachPickupOffersItsOwnRewardAndLeavingAnyPickupClosesThePanel) {
    StartGame();
    EXPECT_FALSE(PanelOpen()) << "closed until the tornado meets a pickup";

    PutTornadoOn(Speed());
    EXPECT_TRUE(PanelOpen());
    EXPECT_EQ(Offer(), &Speed());
    EXPECT_EQ(Panel().adPanelImage->Sprite(), "icon-speed");
    EXPECT_EQ(Panel().mybutton->myReward.myReward, Kind::Speed);
    EXPECT_FLOAT_EQ(Panel().mybutton->myReward.SpeedMultipler, Speed().rewardType.SpeedMultipler);
    Advance(0.2);
    EXPECT_EQ(Panel().adPanel->LocalPosition(), glm::vec3(0.0f)) << "slid in over 0.1 s";

    PutTornadoOn(Diamonds());
    EXPECT_EQ(Offer(), &Diamonds());
    EXPECT_EQ(Panel().adPanelImage->Sprite(), "diamond");
    EXPECT_EQ(Panel().mybutton->myReward.StarCount, Diamonds().rewardType.StarCount);

    // Two pickups side by side: the tornado reaching into the second while
    // still in the first gets the second's offer, and leaving the first then
    // closes the panel though it is still in the second.
    const glm::vec3 speedAt = Speed().GetSceneObject().GetTransform().Position();
    Diamonds().GetSceneObject().GetTransform().SetPosition(speedAt + glm::vec3(3.5f, 0.0f, 0.0f));
    PutTornadoAt(speedAt - glm::vec3(2.0f, 0.0f, 0.0f));
    ASSERT_EQ(Offer(), &Speed());
    PutTornadoAt(speedAt + glm::vec3(1.75f, 0.0f, 0.0f));
    ASSERT_EQ(Offer(), &Diamonds());
    PutTornadoAt(speedAt + glm::vec3(5.5f, 0.0f, 0.0f));
    EXPECT_FALSE(PanelOpen());
    EXPECT_EQ(Offer(), nullptr);
    EXPECT_NE(Panel().adPanel->LocalPosition(), glm::vec3(0.0f)) << "back at rest at once";

    // The close control turns the offer down: the pickup goes.
    PutTornadoOn(Speed());
    ASSERT_EQ(Offer(), &Speed());
    Panel().RemoveWorldPickup();
    EXPECT_FALSE(PanelOpen());
    EXPECT_FALSE(Shown(Speed()));

    // The area goes while the tornado stands in a pickup: the next area
    // starts with the panel closed.
    PutTornadoAt({0.0f, 0.0f, -4.0f});
    PutTornadoOn(Diamonds());
    ASSERT_TRUE(PanelOpen());
    BrezzoLevelManager::instance->WinEvent();
    Advance(0.5);
    EXPECT_FALSE(PanelOpen());
    EXPECT_EQ(Offer(), nullptr);
}

// A kind the game does not know: the previous picture stays, the line is
// logged, and the ad watched for it grants nothing.
TEST_F(WorldAdTest, AnUnknownRewardKindKeepsThePictureLogsAndGrantsNothing) {
    StartGame();
    PutTornadoOn(Speed());
    PutTornadoAt({0.0f, 0.0f, -4.0f});
    Diamonds().rewardType.myReward = static_cast<Kind>(7);
    PutTornadoOn(Diamonds());
    ASSERT_EQ(Offer(), &Diamonds());
    EXPECT_EQ(Panel().adPanelImage->Sprite(), "icon-speed");
    EXPECT_EQ(log.Count("UI_WorldAdvertisement adpanel wrong Image <-> wrong reward"), 1);
    EXPECT_EQ(static_cast<int>(Panel().mybutton->myReward.myReward), 7);

    const std::uint64_t diamonds = Player().playerDiamond->Value();
    const std::int32_t size = Player()._playerSizeManager->CurrentSize();
    ASSERT_TRUE(WatchThroughThePanel());
    EXPECT_EQ(Player().playerDiamond->Value(), diamonds);
    EXPECT_FLOAT_EQ(RewardedSpeed(), 1.0f);
    EXPECT_EQ(Player()._playerSizeManager->CurrentSize(), size);
    EXPECT_FALSE(Handler().isSpeedEnabled || Handler().isSizeEnabled || Handler().isCapacityEnabled);
}

// Boosts of one kind neither stack nor extend for speed: the second factor
// replaces the first, and the first timer ends both. Size boosts stack, each
// timer taking its own level away. Either way the kind's flag clears when
// the first timer ends, so its pickups may come back while the second boost
// still runs.
TEST_F(WorldAdTest, ASecondBoostOfAKindWhileOneRuns) {
    StartGame();
    const std::int32_t size = Player()._playerSizeManager->CurrentSize();
    Player().UpdateSpeedWithReward(2.0f);
    Player().SetRewardedSize();
    Advance(10.0);
    Player().UpdateSpeedWithReward(3.0f);
    Player().SetRewardedSize();
    EXPECT_FLOAT_EQ(RewardedSpeed(), 3.0f);
    EXPECT_EQ(Player()._playerSizeManager->CurrentSize(), size + 2);

    Advance(boostSeconds - 10.0 + 0.2);
    EXPECT_FLOAT_EQ(RewardedSpeed(), 1.0f) << "the first timer cuts the second speed boost short";
    EXPECT_EQ(Player()._playerSizeManager->CurrentSize(), size + 1);
    EXPECT_FALSE(Handler().isSpeedEnabled);
    EXPECT_FALSE(Handler().isSizeEnabled);
    NextCheckIn(1.0f);
    Advance(1.1);
    EXPECT_TRUE(Shown(Speed()));
    NextCheckIn(1.0f);
    Advance(1.1);
    EXPECT_TRUE(Shown(Size())) << "while the second size boost still runs";
    EXPECT_EQ(Player()._playerSizeManager->CurrentSize(), size + 1);

    Advance(10.0);
    EXPECT_FLOAT_EQ(RewardedSpeed(), 1.0f);
    EXPECT_EQ(Player()._playerSizeManager->CurrentSize(), size);
}

// The boosts' timers stop with the tornado; what they lent goes back and
// their pickups are no longer held back.
TEST_F(WorldAdTest, BoostsCutShortByTheTornadoGoingAwayReleaseTheirPickups) {
    StartGame();
    Player().capacityUpgradeCref->SetValue(4);
    const std::int32_t size = Player()._playerSizeManager->CurrentSize();
    Player().UpdateSpeedWithReward(2.0f);
    Player().SetRewardedSize();
    Player().UpdateCapacityWithReward();
    ASSERT_TRUE(Handler().isSpeedEnabled && Handler().isSizeEnabled && Handler().isCapacityEnabled);
    Advance(5.0);

    Player().GetSceneObject().SetActive(false);
    EXPECT_FALSE(Handler().isSpeedEnabled);
    EXPECT_FALSE(Handler().isSizeEnabled);
    EXPECT_FALSE(Handler().isCapacityEnabled);
    EXPECT_FLOAT_EQ(RewardedSpeed(), 1.0f);
    EXPECT_EQ(Player().capacityUpgradeCref->Value(), 4);
    EXPECT_EQ(Player()._playerSizeManager->CurrentSize(), size);
    HideAll();
    NextCheckIn(1.0f);
    Advance(1.1);
    EXPECT_TRUE(Shown(Speed()));
}

// The whole path on the shipped content: steer into the speed pickup, watch
// the ad from the panel, drive boosted for 30 s with every speed pickup away,
// and see them come back after.
TEST_F(WorldAdTest, TheTornadoDrivesIntoTheSpeedPickupWatchesTheAdAndIsBoosted) {
    StartGame();
    ASSERT_TRUE(Shown(Speed()));
    Runtime().GetInput().Queue({Platform::InputEvent::Kind::KeyDown, Platform::Key::Down});
    const double start = Now();
    while (!Offer() && Now() - start < 10.0) Frame();
    Runtime().GetInput().Queue({Platform::InputEvent::Kind::KeyUp, Platform::Key::Down});
    ASSERT_EQ(Offer(), &Speed()) << "the street south of the start leads into it";
    EXPECT_TRUE(PanelOpen());
    Frame();
    Platform::Button& button = *Panel().mybutton->GetComponent<Platform::Button>();
    ASSERT_TRUE(button.Interactable()) << "a rewarded ad is ready";

    const std::uint64_t diamonds = Player().playerDiamond->Value();
    EXPECT_TRUE(button.Click());
    EXPECT_FALSE(button.Interactable());
    EXPECT_FLOAT_EQ(RewardedSpeed(), 1.0f) << "nothing before the ad has been watched";
    // The simulated ad closes by itself, watched to its end.
    const double pressed = Now();
    while (RewardedSpeed() == 1.0f && Now() - pressed < FastAds().showDuration + 0.5) Frame();
    const double boosted = Now();
    EXPECT_NEAR(boosted - pressed, FastAds().showDuration, 0.1);
    EXPECT_FLOAT_EQ(RewardedSpeed(), 1.5f);
    EXPECT_EQ(Player().playerDiamond->Value(), diamonds);
    EXPECT_FALSE(Shown(Speed()));
    EXPECT_FALSE(PanelOpen()) << "the offer went with its pickup";
    EXPECT_TRUE(Shown(Size()) && Shown(Diamonds()));
    EXPECT_EQ(RevenueRecordsOf("brezzo-rewarded-aos"), 1) << "the impression reaches the attribution outbox";
    EXPECT_GE(RevenueRecordsOf("brezzo-banner-aos"), 1);

    // Away from the pickup: the respawn checks of the 30 s pass it by.
    PutTornadoAt({0.0f, 0.0f, -4.0f});
    while (Now() - boosted + 0.5 < boostSeconds - 0.1) {
        Advance(0.5);
        ASSERT_FALSE(Shown(Speed())) << Now() - boosted << " s into the boost";
    }
    EXPECT_FLOAT_EQ(RewardedSpeed(), 1.5f);
    Advance(boostSeconds + 0.2 - (Now() - boosted));
    EXPECT_FLOAT_EQ(RewardedSpeed(), 1.0f);
    Advance(respawnSeconds);
    EXPECT_TRUE(Shown(Speed()));
}

// In the window the ad waits for the player: a layer over the whole game
// with a countdown and a close control, which a tap closes. Closed after the
// countdown the ad has been watched; closed before, it grants nothing.
TEST_F(WorldAdTest, InTheWindowATapOnTheTestAdsCloseControlEndsIt) {
    Platform::Services::TestAdPresenter presenter;
    for (const bool waitForTheCountdown : {false, true}) {
        SCOPED_TRACE(waitForTheCountdown ? "closed after the countdown" : "closed at once");
        game.reset();
        ResetProcess();
        StartGame();
        Mediation().SetPresenter(&presenter);
        PutTornadoOn(Speed());
        ASSERT_EQ(Offer(), &Speed());
        Tap(*Panel().mybutton);
        Frame();
        auto* overlay = Runtime().FindObjectOfType<Platform::Services::TestAdOverlay>();
        ASSERT_NE(overlay, nullptr);
        EXPECT_EQ(overlay->CountdownText(), "Reward in 1 s");
        Platform::Button& close = *overlay->GetSceneObject().GetComponentInChildren<Platform::Button>();
        EXPECT_EQ(close.GetSceneObject().Name(), "Close");
        if (waitForTheCountdown) {
            Advance(10.0);
            EXPECT_TRUE(Mediation().IsShowingAd()) << "the window waits for the player";
            EXPECT_EQ(overlay->CountdownText(), "Reward earned: close the ad");
        }
        EXPECT_FLOAT_EQ(RewardedSpeed(), 1.0f);
        Tap(close);
        EXPECT_FALSE(Mediation().IsShowingAd());
        EXPECT_EQ(Runtime().FindObjectOfType<Platform::Services::TestAdOverlay>(), nullptr);
        EXPECT_FLOAT_EQ(RewardedSpeed(), waitForTheCountdown ? 1.5f : 1.0f);
        EXPECT_EQ(Shown(Speed()), !waitForTheCountdown);
    }
    Mediation().SetPresenter(nullptr);
}

// An ad that never loads, one that fails to show and one closed before its
// reward: the offer grants nothing and the pickup stays.
TEST_F(WorldAdTest, NothingIsGrantedWhenTheAdFailsOrIsClosedEarly) {
    struct Case {
        const char* name;
        double fillRate;
        double displayFailureRate;
        bool watchToEnd;
    };
    for (const Case& c : {Case{"fails to load", 0.0, 0.0, true}, Case{"fails to show", 1.0, 1.0, true},
                          Case{"closed early", 1.0, 0.0, false}}) {
        SCOPED_TRACE(c.name);
        game.reset();
        ResetProcess();
        Platform::Services::AdMediationOptions options = FastAds();
        options.fillRate = c.fillRate;
        options.displayFailureRate = c.displayFailureRate;
        options.watchToEnd = c.watchToEnd;
        StartGame(options);
        PutTornadoOn(Speed());
        ASSERT_EQ(Offer(), &Speed());
        const std::uint64_t diamonds = Player().playerDiamond->Value();
        const bool pressed = WatchThroughThePanel();
        EXPECT_EQ(pressed, c.fillRate > 0.0) << "with no ad loaded the button is not interactable";
        if (!pressed) Panel().mybutton->ConsumeReward();
        Advance(FastAds().showDuration + 1.0);
        EXPECT_FLOAT_EQ(RewardedSpeed(), 1.0f);
        EXPECT_EQ(Player().playerDiamond->Value(), diamonds);
        EXPECT_TRUE(Shown(Speed()));
        EXPECT_FALSE(Handler().isSpeedEnabled);
    }
}

}  // namespace
}  // namespace RewardsTests
