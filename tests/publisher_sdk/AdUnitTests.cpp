/*
 * Drives single ad units against a simulated mediation service and checks readiness, show results,
 * log lines and load counts. Two clocks are involved: Advance runs the game time in which ads
 * load, close and are retried, while clock is set by hand and is the one the interstitial interval
 * is measured on. Mediation is started before each test, and its options decide whether loads and
 * displays succeed. The reward tests go through AdsManager, which holds the callback between the
 * show request and the reward.
 */
#include <memory>

#include <gtest/gtest.h>

#include "SdkFixture.h"
#include "publisher_sdk/Banner.h"
#include "publisher_sdk/FullscreenAdType.h"
#include "publisher_sdk/Interstitial.h"
#include "publisher_sdk/Rewarded.h"

namespace {

using namespace SdkTesting;
using Quillon::AdsManager;
using Quillon::AdType;

class AdUnitTest : public SdkTest {
protected:
    void SetUp() override { StartMediation(); }
};

TEST_F(AdUnitTest, InterstitialKeepsItsIntervalOnTheRealTimeClock) {
    Quillon::Interstitial interstitial(AllUnits(), 45.0f);
    // A load takes half a second, so 0.6 s is enough for the one the new unit starts by itself.
    Advance(0.6);
    ASSERT_TRUE(interstitial.IsReady());

    clock.Set(100.0);
    EXPECT_TRUE(interstitial.Show());  // the first show is accepted whatever the interval
    EXPECT_TRUE(log.Contains("[VIMSY] Show Interstitial"));
    Advance(1.6);  // shown, closed, reloaded
    ASSERT_TRUE(interstitial.IsReady());

    // The interval counts from the show at 100, so 30 of its 45 s have passed and the message must
    // say 45 - 30 = 15.
    clock.Set(130.0);
    EXPECT_FALSE(interstitial.Show());
    EXPECT_TRUE(
        log.Contains("[VIMSY] You are trying to show interstitial ad too frequently.\n"
                     "Please wait 15 seconds before showing another Interstitial"));
    EXPECT_TRUE(interstitial.IsReady());  // a refusal uses up nothing

    // Exactly 100 + 45: the end of the interval already counts as allowed.
    clock.Set(145.0);
    EXPECT_TRUE(interstitial.Show());
}

// The unit starts as if its last show were one interval before real time 0,
// so the first request goes through at once, however long the interval.
TEST_F(AdUnitTest, TheFirstInterstitialIsShownAtOnceWhateverTheInterval) {
    for (const float interval : {5.0f, 45.0f, 120.0f}) {
        SCOPED_TRACE(interval);
        // Each interval needs a unit with no earlier show behind it, so the runtime is replaced
        // and mediation started again for it.
        NewRuntime();
        StartMediation();
        Quillon::Interstitial interstitial(AllUnits(), interval);
        Advance(0.6);
        ASSERT_TRUE(interstitial.IsReady());
        // Advance has not moved the real-time clock, so no time has passed on it that could
        // explain the accepted show.
        EXPECT_EQ(clock.Now(), 0.0);
        EXPECT_TRUE(interstitial.Show());
    }
}

TEST_F(AdUnitTest, FrameTimeDoesNotCountTowardsTheInterval) {
    Quillon::Interstitial interstitial(AllUnits(), 45.0f);
    Advance(0.6);
    ASSERT_TRUE(interstitial.Show());
    // Long enough for the ad to close and the next one to load, which leaves the interval as the
    // only reason for the refusal.
    Advance(60.0, 0.5f);  // a minute of game frames, no real time
    ASSERT_TRUE(interstitial.IsReady());
    EXPECT_FALSE(interstitial.Show());
}

TEST_F(AdUnitTest, ShowWithoutALoadedAdStartsALoad) {
    Mediation().Options().fillRate = 0.0;
    Quillon::Interstitial interstitial(AllUnits(), 45.0f);
    Advance(0.6);  // failed; the retry waits
    // Taken while the automatic retry still has about 2 s to wait, so the one extra request must
    // come from Show itself.
    const int loads = Mediation().LoadRequestCount("inter-unit");
    EXPECT_FALSE(interstitial.Show());
    EXPECT_TRUE(log.Contains("[VIMSY] Interstitial ad is not loaded yet"));
    EXPECT_EQ(Mediation().LoadRequestCount("inter-unit"), loads + 1);
}

// The delay is 2 to the power of failures + 1: 0 gives 2 and 5 gives 64. From 30 failures on, the
// result no longer fits a signed 32-bit integer, so the doubling can't be done in one.
TEST(RetryDelay, DoublesFromTwoSecondsWithoutWrapping) {
    const std::pair<int, double> cases[] = {{0, 2.0},           {1, 4.0},           {2, 8.0},          {5, 64.0},
                                            {30, 2147483648.0}, {31, 4294967296.0}, {32, 8589934592.0}};
    for (const auto& [failures, seconds] : cases)
        EXPECT_DOUBLE_EQ(Quillon::FullscreenAdType::RetryDelaySeconds(failures), seconds) << failures;
}

// Failed loads are retried 2, 4 and 8 s after each failure; a load that
// succeeds in between starts the next series at 2 s again.
TEST_F(AdUnitTest, FailedLoadsRetryAfterDoublingDelaysUntilOneSucceeds) {
    Mediation().Options().fillRate = 0.0;
    std::vector<double> failures;
    Mediation().Rewarded.OnAdLoadFailedEvent.Subscribe({this, "test"},
                                                       [&](const auto&, const auto&) { failures.push_back(Now()); });
    Quillon::Rewarded rewarded(AllUnits());
    // The first load fails at 0.5 s, the second at 0.5 + 2 + 0.5 = 3 s and the third at 3 + 4 +
    // 0.5 = 7.5 s. The last 0.1 s lets the third failure arrive.
    Advance(0.5 + 2.5 + 4.5 + 0.1);
    ASSERT_EQ(failures.size(), 3u);
    const double latency = 0.5;
    // The gap between two failures is the wait plus the time the new load takes to fail, hence the
    // added latency.
    EXPECT_NEAR(failures[1] - failures[0], 2.0 + latency, 0.11);
    EXPECT_NEAR(failures[2] - failures[1], 4.0 + latency, 0.11);

    Mediation().Options().fillRate = 1.0;  // the 8 s retry finds an ad
    const int loads = Mediation().LoadRequestCount("rewarded-unit");
    // Stops 7.9 s after the third failure, just short of the 8 s wait; the 0.2 s step further down
    // crosses it.
    Advance(failures[2] + 7.9 - Now());
    EXPECT_EQ(Mediation().LoadRequestCount("rewarded-unit"), loads);
    Advance(0.2);
    EXPECT_EQ(Mediation().LoadRequestCount("rewarded-unit"), loads + 1);
    Advance(latency);
    ASSERT_EQ(failures.size(), 3u);
    ASSERT_TRUE(rewarded.IsReady());

    Mediation().Options().fillRate = 0.0;
    rewarded.Show();
    Advance(1.7);  // shown, closed after a second: the reload fails
    ASSERT_EQ(failures.size(), 4u);
    // The load that succeeded has reset the series, so the next failure is due after 2 + 0.5 = 2.5
    // s. Had the series gone on, the wait would be 16 s and nothing would fail in this time.
    Advance(2.6);
    ASSERT_EQ(failures.size(), 5u);
    EXPECT_NEAR(failures[4] - failures[3], 2.0 + latency, 0.11);
}

TEST_F(AdUnitTest, ARetryWaitingWhenTheUnitIsDisposedStillLoadsOnce) {
    Mediation().Options().fillRate = 0.0;
    auto interstitial = std::make_unique<Quillon::Interstitial>(AllUnits(), 45.0f);
    Advance(0.6);
    interstitial->Dispose();
    interstitial.reset();
    // The retry outlives the unit, so it must not depend on it. Ten seconds would also fit the
    // following retry, 4 s after the second failure, so a single extra load shows that the series
    // ends with the unit.
    const int loads = Mediation().LoadRequestCount("inter-unit");
    Advance(10.0);
    EXPECT_EQ(Mediation().LoadRequestCount("inter-unit"), loads + 1);
}

// Nothing in the game sets the show callbacks, but a game may: the
// interstitial runs its before-show callback ahead of its line, the rewarded
// unit after it; both run the after-show one once the ad is gone, shown or
// failed.
TEST_F(AdUnitTest, ShowCallbacksRunInEachKindsOrder) {
    struct Case {
        const char* kind;
        bool displayFails;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"interstitial", false, {"before", "[VIMSY] Show Interstitial", "after"}},
        {"rewarded", false, {"[VIMSY] Show Rewarded", "before", "after"}},
        {"interstitial", true, {"before", "[VIMSY] Show Interstitial", "after"}},
        {"rewarded", true, {"[VIMSY] Show Rewarded", "before", "after"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + (c.displayFails ? " failing" : ""));
        NewRuntime();
        Mediation().Options().displayFailureRate = c.displayFails ? 1.0 : 0.0;
        StartMediation();
        std::unique_ptr<Quillon::FullscreenAdType> unit;
        // The std::string makes this compare characters; two plain char pointers would compare
        // addresses.
        if (c.kind == std::string("interstitial"))
            unit = std::make_unique<Quillon::Interstitial>(AllUnits(), 45.0f);
        else
            unit = std::make_unique<Quillon::Rewarded>(AllUnits());
        unit->SetOnBeforeShow([] { Platform::Log::Info("before"); });
        unit->SetOnAfterShow([] { Platform::Log::Info("after"); });
        Advance(0.6);
        // Drops the lines from set-up and loading, so that the whole log can be compared and any
        // extra line fails the test.
        log.lines.clear();
        // True for the failing cases too: Show reports that the request was accepted, before it is
        // known whether the ad appears.
        ASSERT_TRUE(unit->Show());
        Advance(1.6);
        EXPECT_EQ(log.Texts(), c.lines);
        // Disposed while the mediation it subscribed to still exists, since the next pass replaces
        // the runtime.
        unit->Dispose();
    }
}

class RewardTest : public AdUnitTest {
protected:
    // The base starts mediation first. With no delay the rewarded unit is created inside
    // Initialize, so 0.6 s covers its first load.
    void SetUp() override {
        AdUnitTest::SetUp();
        AdsManager::PrepareManager(
            std::make_shared<Quillon::AdSettings>(AllUnits(Quillon::AdInitializationOrder::Reward_Inter_Banner, 0.0f)));
        AdsManager::Initialize(AdType::Rewarded);
        Advance(0.6);
        ASSERT_TRUE(AdsManager::IsRewardedReady());
    }
    // Captured by reference in the callbacks. gtest builds a new fixture for each test, so both
    // start at zero.
    int first = 0;
    int second = 0;
};

TEST_F(RewardTest, ARewardIsDeliveredOnce) {
    ASSERT_TRUE(AdsManager::ShowRewarded([&] { ++first; }));
    EXPECT_TRUE(log.Contains("[VIMSY] Show Rewarded"));
    Advance(1.6);
    EXPECT_EQ(first, 1);
    // The reload's ad, shown and watched with no new callback, grants nothing more.
    ASSERT_TRUE(Mediation().IsRewardedAdReady("rewarded-unit"));
    // Goes to the mediation directly because AdsManager refuses a show without a callback and
    // would store any that it is given.
    Mediation().ShowRewardedAd("rewarded-unit");
    Advance(1.6);
    EXPECT_EQ(first, 1);
}

TEST_F(RewardTest, AnAdClosedEarlyLeavesTheCallbackPendingUntilReplaced) {
    Mediation().Options().watchToEnd = false;
    ASSERT_TRUE(AdsManager::ShowRewarded([&] { ++first; }));
    Advance(1.6);
    EXPECT_EQ(first, 0);

    Mediation().Options().watchToEnd = true;
    // The new callback takes the place of the pending one and does not queue behind it, so this
    // single reward leaves first at 0.
    ASSERT_TRUE(AdsManager::ShowRewarded([&] { ++second; }));
    Advance(1.6);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(RewardTest, ADisplayFailureGrantsNothingAndReloads) {
    Mediation().Options().displayFailureRate = 1.0;
    ASSERT_TRUE(AdsManager::ShowRewarded([&] { ++first; }));
    Advance(0.1);
    EXPECT_FALSE(Mediation().IsShowingAd());
    // After a failed display the unit loads again at once, which takes half a second. The 5 s that
    // follow leave time for a late reward, which must not come.
    Advance(0.6);
    EXPECT_TRUE(AdsManager::IsRewardedReady());
    Advance(5.0);
    EXPECT_EQ(first, 0);
}

TEST_F(AdUnitTest, BannerIsReadyAtOnceAndStaysHiddenUntilShown) {
    Quillon::Banner banner(AllUnits(), false);
    EXPECT_TRUE(banner.IsReady());
    Advance(1.0);
    // The same pointer is read again after Show and Hide, so it has to refer to the live banner
    // state and not to a snapshot.
    const auto* state = Mediation().FindBanner("banner-unit");
    ASSERT_NE(state, nullptr);
    EXPECT_TRUE(state->loaded);
    EXPECT_FALSE(state->visible);
    EXPECT_TRUE(banner.Show());
    EXPECT_TRUE(state->visible);
    banner.Hide();
    EXPECT_FALSE(state->visible);
    EXPECT_EQ(log.Starting("[VIMSY] "),
              (std::vector<std::string>{"[VIMSY] Createing Banner Ad", "[VIMSY] Show Banner", "[VIMSY] Hide Banner"}));
}

TEST_F(AdUnitTest, BannerIsPlacedWhereTheSettingsSay) {
    Quillon::AdSettings settings = AllUnits();
    settings.bannerPosition = Platform::Services::BannerPosition::TopRight;
    // The second argument is the starting visibility: true shows the banner with no call to Show.
    Quillon::Banner banner(settings, true);
    const auto* state = Mediation().FindBanner("banner-unit");
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->position, Platform::Services::BannerPosition::TopRight);
    EXPECT_TRUE(state->visible);
}

}  // namespace
