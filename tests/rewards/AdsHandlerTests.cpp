/*
 * Checks the timing of the ads handler in the booted game by counting log lines and noting when
 * interstitials are displayed. The cases cover the delayed start of the ads manager, survival
 * across a scene load, and the 90 s interstitial period, which has no effect while the level index
 * is 0. Stepped time makes the long waits cheap, and some tests set the level index directly
 * instead of playing an area to its end.
 */
#include <vector>

#include <gtest/gtest.h>

#include "framework/cref/CrefINT.h"
#include "framework/cref/CrefULONG.h"
#include "game/level/BrezzoLevelManager.h"
#include "game/player/JoystickHandler.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerSizeManager.h"
#include "game/rewards/BrezzoAdsHandler.h"
#include "platform/services/AdMediation.h"
#include "tests/rewards/AdsGame.h"

namespace RewardsTests {
namespace {

const char* const bannerUnit = "brezzo-banner-aos";

class AdsHandlerTest : public AdsGameTest {
protected:
    // When the mediation SDK put an interstitial on the screen.
    void RecordInterstitials() {
        // Only displays after this call are recorded, so tests subscribe before advancing to the
        // ad they expect.
        Mediation().Interstitial.OnAdDisplayedEvent.Subscribe(
            {this, "test"}, [this](const std::string&, const Platform::Services::AdInfo&) { shown.push_back(Now()); });
    }
    BrezzoAdsHandler& Handler() { return *BrezzoAdsHandler::instance; }
    Nolvo::Cref::CrefINT& LevelIndex() { return BrezzoLevelManager::instance->levelIndex(); }

    std::vector<double> shown;
};

TEST_F(AdsHandlerTest, StartsTheAdsManagerAQuarterSecondAfterItIsCreatedAndShowsTheBanner) {
    Boot();
    while (!BrezzoAdsHandler::instance) Frame();
    // The loop stops in the first frame that has a handler, so `created` is at most one frame,
    // about 0.017 s, late. That is why the timer check below allows 0.02.
    const double created = Now();
    Advance(0.2);
    EXPECT_FALSE(log.Contains("[VIMSY] Initializing AdsManager..")) << "not before 250 ms";
    Advance(0.1);
    EXPECT_EQ(log.Count("[VIMSY] Initializing AdsManager.."), 1);
    EXPECT_EQ(log.Count("[VIMSY] AdsManager is already initialized!"), 0) << "the settings ship initializeOnLoad off";
    EXPECT_NEAR(Handler().intersititialAdTimer, Now() - created, 0.02) << "counting during the delay too";

    // Now 0.5 s after creation: the 0.25 s delay and the SDK's 0.1 s initialisation are both over,
    // with 0.15 s to spare.
    Advance(0.2);
    const auto* banner = Mediation().FindBanner(bannerUnit);
    ASSERT_NE(banner, nullptr) << "the banner comes first, at once";
    EXPECT_TRUE(banner->visible);
}

TEST_F(AdsHandlerTest, OutlivesItsSceneAndACopyInTheReloadedSceneRemovesItself) {
    BootIntoGame();
    BrezzoAdsHandler* first = BrezzoAdsHandler::instance.Get();
    Runtime().LoadScene(1);
    // Well past the 250 ms start delay, so a surviving copy would have had time to log a second
    // start.
    Advance(1.0);
    EXPECT_EQ(BrezzoAdsHandler::instance.Get(), first);
    EXPECT_EQ(Runtime().FindObjectsOfType<BrezzoAdsHandler>(true).size(), 1u);
    EXPECT_EQ(log.Count("[VIMSY] Initializing AdsManager.."), 1);
    EXPECT_EQ(log.Count("[VIMSY] AdsManager is already initialized!"), 0);
}

// The first area is never interrupted, however long it takes; the first
// frame of the next area asks at once, as 90 s have long gone by.
TEST_F(AdsHandlerTest, NoInterstitialOnTheFirstLevelAndOneAtOnceOnTheNextAfterNinetySeconds) {
    BootIntoGame();
    RecordInterstitials();
    ASSERT_EQ(LevelIndex().Value(), 0);
    Advance(120.0);
    EXPECT_TRUE(shown.empty());
    EXPECT_GT(Handler().intersititialAdTimer, 120.0f) << "the timer keeps counting";
    EXPECT_EQ(log.Count("[VIMSY] Show Interstitial"), 0);

    BrezzoLevelManager::instance->WinEvent();
    ASSERT_EQ(LevelIndex().Value(), 1);
    Frame();
    EXPECT_LT(Handler().intersititialAdTimer, 0.1f) << "asked in the first frame";
    EXPECT_EQ(log.Count("[VIMSY] Show Interstitial"), 1);
    Frame();
    EXPECT_EQ(shown.size(), 1u);
}

TEST_F(AdsHandlerTest, FromTheSecondLevelOnInterstitialsComeEveryNinetySeconds) {
    BootIntoGame();
    RecordInterstitials();
    LevelIndex().SetValue(1);
    // The timer already ran for about 5 s during the boot, so the ads fall near 85, 175 and 265 s
    // of these 271; a fourth would need about 355.
    Advance(3 * 90.0 + 1.0);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_NEAR(shown[1] - shown[0], 90.0, 0.05);
    EXPECT_NEAR(shown[2] - shown[1], 90.0, 0.05);
    EXPECT_EQ(log.Count("[VIMSY] Show Interstitial"), 3);
    EXPECT_TRUE(log.Starting("[VIMSY] You are trying to show interstitial ad too frequently").empty())
        << "90 s is above the manager's own 45 s";
    EXPECT_EQ(RevenueRecordsOf("brezzo-interstitial-aos"), 3) << "each impression reaches the attribution outbox";
}

// Without an ad the timer still restarts: the next request is a whole
// period away, not the next frame.
TEST_F(AdsHandlerTest, ARequestWithoutAnAdRestartsTheTimerAllTheSame) {
    Platform::Services::AdMediationOptions options = FastAds();
    options.fillRate = 0.0;
    BootIntoGame(options);
    LevelIndex().SetValue(1);
    // Brings the clock to 94 s. The handler appears at about 3 s, so its request falls near 93 s
    // and the restarted timer then stands near 1 s.
    Advance(91.0 - Now() + 3.0);
    EXPECT_EQ(log.Count("[VIMSY] Interstitial ad is not loaded yet"), 1);
    EXPECT_LT(Handler().intersititialAdTimer, 2.0f);
    // Takes the timer to about 86 s, still short of 90, so a second request here would mean the
    // restart did not happen.
    Advance(85.0);
    EXPECT_EQ(log.Count("[VIMSY] Interstitial ad is not loaded yet"), 1);
}

}  // namespace
}  // namespace RewardsTests
