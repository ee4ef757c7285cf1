/*
 * Plays the ad mediation through simulated time and checks which events reach its subscribers,
 * when and in what order. The fixture sets short fixed delays; a test then starts the SDK,
 * subscribes, asks for a load or a show and moves the clock with Advance, because answers arrive
 * as time passes and not inside the request. An ad goes from load to ready to shown, and showing
 * uses it up. The tests change options through Options() between requests, which affects the
 * requests that follow. The last test does without the fixture, to end one runtime and begin
 * another around the shared instance.
 */
#include <gtest/gtest.h>

#include "ServiceFixture.h"
#include "platform/services/AdMediation.h"

namespace {

using namespace ServiceTesting;
using Platform::Services::AdErrorInfo;
using Platform::Services::AdInfo;
using Platform::Services::AdMediation;
using Platform::Services::AdMediationOptions;
using Platform::Services::AdPresenter;
using Platform::Services::AdReward;

class AdMediationTest : public ServiceTest {
protected:
    AdMediationTest() {
        // The tests step to just before or just after these times: 0.9 is short of the load
        // latency and 1.1 past it, 0.6 is past the start delay, and 2.1 past the end of a show.
        AdMediationOptions options;
        options.initializeDelay = 0.5;
        options.loadLatency = 1.0;
        options.showDuration = 2.0;
        mediation.SetOptions(options);
    }

    // For tests that need a ready SDK. ASSERT_TRUE leaves this method but not the test that called
    // it, so a failed start is followed by further failures there.
    void Start() {
        mediation.SetSdkKey("key");
        mediation.InitializeSdk();
        Advance(0.6);
        ASSERT_TRUE(mediation.IsInitialized());
    }
    // Records every rewarded event as "name@time".
    void RecordRewardedEvents() {
        auto& events = mediation.Rewarded;
        // Each callback takes its own copy of this lambda, so it stays usable after the method has
        // returned. It adds the bare name to seen, and the tests compare the sequence.
        const auto note = [this](const char* name) { seen.push_back(name); };
        events.OnAdLoadedEvent.Subscribe({this, "l"}, [note](const auto&, const auto&) { note("loaded"); });
        events.OnAdLoadFailedEvent.Subscribe({this, "f"}, [note](const auto&, const auto&) { note("loadFailed"); });
        events.OnAdDisplayedEvent.Subscribe({this, "d"}, [note](const auto&, const auto&) { note("displayed"); });
        events.OnAdDisplayFailedEvent.Subscribe(
            {this, "x"}, [note](const auto&, const auto&, const auto&) { note("displayFailed"); });
        events.OnAdRevenuePaidEvent.Subscribe({this, "r"}, [note, this](const auto&, const AdInfo& info) {
            note("revenue");
            paid.push_back(info);
        });
        events.OnAdReceivedRewardEvent.Subscribe({this, "w"},
                                                 [note](const auto&, const auto&, const auto&) { note("reward"); });
        events.OnAdHiddenEvent.Subscribe({this, "h"}, [note](const auto&, const auto&) { note("hidden"); });
    }

    AdMediation& mediation = AdMediation::Instance();
    std::vector<std::string> seen;
    std::vector<AdInfo> paid;
};

TEST_F(AdMediationTest, ReportsReadyAfterItsDelayOnlyWithAKey) {
    bool ready = false;
    mediation.OnSdkInitializedEvent.Subscribe(
        {this, "ready"}, [&](const auto& configuration) { ready = configuration.isSuccessfullyInitialized; });
    // Without a key the start is refused with one logged error, and the full second shows that no
    // late answer follows. The later call with a key must still work.
    mediation.InitializeSdk();
    Advance(1.0);
    EXPECT_FALSE(ready);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].first, Platform::LogType::Error);

    mediation.SetSdkKey("secret-key-value");
    mediation.InitializeSdk();
    EXPECT_FALSE(ready);  // never inside the call
    // 0.45 seconds is short of the delay of 0.5; the next step brings the total to 0.55.
    Advance(0.45);
    EXPECT_FALSE(ready);
    Advance(0.1);
    EXPECT_TRUE(ready);
    // Holds for all lines logged so far, including the error of the refused start: the key's text
    // must not appear in the log.
    for (const auto& [type, text] : log.lines) EXPECT_EQ(text.find("secret-key-value"), std::string::npos);
}

TEST_F(AdMediationTest, NeverInitializeNeverReports) {
    mediation.Options().neverInitialize = true;
    mediation.SetSdkKey("key");
    mediation.InitializeSdk();
    // The key is valid and the time is 120 times the start delay, so the option alone keeps the
    // SDK from becoming ready.
    Advance(60.0, 0.5f);
    EXPECT_FALSE(mediation.IsInitialized());
}

TEST_F(AdMediationTest, LoadsTakeTheirLatencyAndFollowTheFillRate) {
    Start();
    RecordRewardedEvents();
    mediation.LoadRewardedAd("a");
    mediation.LoadRewardedAd("a");  // one load at a time
    Advance(0.9);
    EXPECT_TRUE(seen.empty());
    Advance(0.2);
    EXPECT_EQ(seen, std::vector<std::string>{"loaded"});
    EXPECT_TRUE(mediation.IsRewardedAdReady("a"));
    EXPECT_FALSE(mediation.IsRewardedAdReady("b"));
    // The second request came while the first was under way, so it is neither counted nor answered
    // with an event of its own.
    EXPECT_EQ(mediation.LoadRequestCount("a"), 1);

    mediation.Options().fillRate = 0.0;
    mediation.LoadRewardedAd("b");
    Advance(1.1);
    EXPECT_EQ(seen.back(), "loadFailed");
    EXPECT_FALSE(mediation.IsRewardedAdReady("b"));

    // A fill rate in between fills some loads and not others, repeatably.
    mediation.Options().fillRate = 0.5;
    int filled = 0;
    for (int i = 0; i < 200; ++i) {
        // A new unit for each turn, so an ad left ready by an earlier load cannot be counted
        // again.
        const std::string unit = std::string("u").append(std::to_string(i));
        mediation.LoadRewardedAd(unit);
        Advance(1.05);
        filled += mediation.IsRewardedAdReady(unit);
    }
    // At a rate of 0.5 the mean is 100 of 200 with a standard deviation of about 7, so the bounds
    // of 60 and 140 lie more than five deviations out. They catch a rate that is ignored, not a
    // small bias.
    EXPECT_GT(filled, 60);
    EXPECT_LT(filled, 140);
}

TEST_F(AdMediationTest, LoadsBeforeTheSdkIsReadyFail) {
    RecordRewardedEvents();
    // Start is left out on purpose of this case: the request is not dropped or held until the SDK
    // is ready, but answered with a failure.
    mediation.LoadRewardedAd("a");
    Advance(1.1);
    EXPECT_EQ(seen, std::vector<std::string>{"loadFailed"});
}

TEST_F(AdMediationTest, AShowPlaysItsEventsInOrderAndUsesTheAdUp) {
    Start();
    RecordRewardedEvents();
    mediation.LoadRewardedAd("a");
    Advance(1.1);
    seen.clear();
    mediation.ShowRewardedAd("a", "Shop");
    // The ad is used up by the call itself, before time moves and before the displayed event, so a
    // second show cannot count on it.
    EXPECT_FALSE(mediation.IsRewardedAdReady("a"));
    Advance(0.1);
    // Revenue comes with the display, not with the end of the ad; the next test relies on this, as
    // an ad closed early still pays.
    EXPECT_EQ(seen, (std::vector<std::string>{"displayed", "revenue"}));
    EXPECT_TRUE(mediation.IsShowingAd());
    Advance(2.0);
    EXPECT_EQ(seen, (std::vector<std::string>{"displayed", "revenue", "reward", "hidden"}));
    EXPECT_FALSE(mediation.IsShowingAd());
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_EQ(paid[0].adUnitIdentifier, "a");
    EXPECT_EQ(paid[0].adFormat, "REWARDED");
    EXPECT_EQ(paid[0].placement, "Shop");
    EXPECT_GT(paid[0].revenue, 0.0);
}

TEST_F(AdMediationTest, AnAdClosedEarlyEarnsNoReward) {
    Start();
    mediation.Options().watchToEnd = false;
    RecordRewardedEvents();
    mediation.LoadRewardedAd("a");
    Advance(1.1);
    mediation.ShowRewardedAd("a");
    Advance(2.2);
    EXPECT_EQ(seen, (std::vector<std::string>{"loaded", "displayed", "revenue", "hidden"}));
}

TEST_F(AdMediationTest, ShowingWithoutAnAdOrWithAFailureReportsADisplayFailure) {
    Start();
    RecordRewardedEvents();
    mediation.ShowRewardedAd("a");
    Advance(0.1);
    EXPECT_EQ(seen, std::vector<std::string>{"displayFailed"});

    mediation.LoadRewardedAd("a");
    Advance(1.1);
    // A rate of 1 makes the display fail although an ad is loaded. The failed show still uses the
    // ad up and pays nothing, so a caller has to load again.
    mediation.Options().displayFailureRate = 1.0;
    seen.clear();
    mediation.ShowRewardedAd("a");
    // Longer than the show duration of 2.0, so a reward or hidden event sent by mistake would have
    // arrived by now.
    Advance(3.0);
    EXPECT_EQ(seen, std::vector<std::string>{"displayFailed"});
    EXPECT_FALSE(mediation.IsRewardedAdReady("a"));
    EXPECT_TRUE(paid.empty());
}

TEST_F(AdMediationTest, APresenterDecidesWhenTheAdCloses) {
    struct Presenter final : AdPresenter {
        void Present(const AdInfo& ad, double countdown, std::function<void(bool)> closed) override {
            shown = ad.adFormat;
            seconds = countdown;
            // Keeping the callback leaves the ad open until the test calls it; the argument says
            // whether the reward was earned.
            close = std::move(closed);
        }
        std::string shown;
        double seconds = 0.0;
        std::function<void(bool)> close;
    } presenter;
    Start();
    mediation.SetPresenter(&presenter);
    RecordRewardedEvents();
    mediation.LoadRewardedAd("a");
    Advance(1.1);
    mediation.ShowRewardedAd("a");
    // Five times the show duration. With a presenter set, time alone does not close the ad: the
    // countdown is passed on to it as a number, and revenue stays the last event.
    Advance(10.0);
    EXPECT_EQ(presenter.shown, "REWARDED");
    EXPECT_DOUBLE_EQ(presenter.seconds, 2.0);
    EXPECT_EQ(seen.back(), "revenue");
    // Reward and hidden are delivered inside this call, in that order, with no Advance in between.
    presenter.close(true);
    EXPECT_EQ(seen.back(), "hidden");
    EXPECT_EQ(seen[seen.size() - 2], "reward");
}

TEST_F(AdMediationTest, InterstitialsAndRewardedAdsAreSeparateUnits) {
    Start();
    int interstitialLoads = 0;
    mediation.Interstitial.OnAdLoadedEvent.Subscribe({this, "i"},
                                                     [&](const auto&, const auto&) { ++interstitialLoads; });
    RecordRewardedEvents();
    // The unit name is the same for both formats on purpose: a load for one must neither make the
    // other ready nor reach its subscribers.
    mediation.LoadInterstitial("a");
    Advance(1.1);
    EXPECT_EQ(interstitialLoads, 1);
    EXPECT_TRUE(seen.empty());
    EXPECT_TRUE(mediation.IsInterstitialReady("a"));
    EXPECT_FALSE(mediation.IsRewardedAdReady("a"));
}

TEST_F(AdMediationTest, BannersLoadThemselvesAndPayWhenShown) {
    Start();
    std::vector<std::string> events;
    mediation.Banner.OnAdLoadedEvent.Subscribe({this, "l"},
                                               [&](const auto&, const auto&) { events.push_back("loaded"); });
    mediation.Banner.OnAdRevenuePaidEvent.Subscribe(
        {this, "r"}, [&](const auto&, const AdInfo& info) { events.push_back("revenue " + info.adFormat); });
    mediation.CreateBanner("b", Platform::Services::BannerPosition::TopLeft);
    const auto* banner = mediation.FindBanner("b");
    ASSERT_NE(banner, nullptr);
    EXPECT_FALSE(banner->visible);
    // No load was asked for: creating the banner starts it, and it completes while the banner is
    // still hidden. Revenue waits for ShowBanner.
    Advance(1.1);
    EXPECT_EQ(events, std::vector<std::string>{"loaded"});
    mediation.ShowBanner("b");
    Advance(0.1);
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "revenue BANNER"}));
    mediation.HideBanner("b");
    // Hiding keeps the banner and its record, while destroying removes it. The banner is looked up
    // anew each time, as the pointer from above must not be used once it is destroyed.
    EXPECT_FALSE(mediation.FindBanner("b")->visible);
    mediation.DestroyBanner("b");
    EXPECT_EQ(mediation.FindBanner("b"), nullptr);
}

// An answer still on its way when its runtime ends reaches nobody, and the
// next runtime's SDK starts afresh.
TEST(AdMediationLife, AnswersOnTheirWayEndWithTheRuntime) {
    // Declared outside the block because the subscription holds a reference to it, and a late
    // answer would write to it after the first runtime has ended.
    std::vector<std::string> seen;
    {
        Platform::Runtime runtime;
        AdMediation& mediation = AdMediation::Instance();
        mediation.SetSdkKey("key");
        mediation.InitializeSdk();
        for (int i = 0; i < 20; ++i) runtime.Step(0.05f);
        ASSERT_TRUE(mediation.IsInitialized());
        mediation.Rewarded.OnAdLoadedEvent.Subscribe({&seen, "loaded"},
                                                     [&seen](const auto&, const auto&) { seen.push_back("loaded"); });
        // The load is requested as the last act of this runtime, with no step after it, so its
        // answer is still pending when the block closes.
        mediation.LoadRewardedAd("a");
    }
    Platform::Runtime runtime;
    const AdMediation& mediation = AdMediation::Instance();
    EXPECT_FALSE(mediation.IsInitialized());
    EXPECT_EQ(mediation.LoadRequestCount("a"), 0);
    // Forty steps of 0.05 make two seconds, time for a leftover answer to show up. The request
    // count above is back at 0 as well, so the shared instance keeps no tally across runtimes.
    for (int i = 0; i < 40; ++i) runtime.Step(0.05f);
    EXPECT_TRUE(seen.empty());
}

}  // namespace
