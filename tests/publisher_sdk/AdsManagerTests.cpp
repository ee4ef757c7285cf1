/*
 * Follows the static ads manager from its two inputs, the prepared settings and an Initialize call
 * naming the wanted kinds, through creating, showing and disabling units to process exit. Units
 * are created once both inputs are there, in the configured order and with the configured pause
 * between kinds. The tests judge this largely by log lines, whose text, order and time tell what
 * was created or skipped and when. Tests start mediation themselves, so they can set its options
 * beforehand or call the manager without it.
 */
#include <cmath>
#include <cstdlib>
#include <memory>

#include <gtest/gtest.h>

#include "SdkFixture.h"

namespace {

using namespace SdkTesting;
using Quillon::AdInitializationOrder;
using Quillon::AdSettings;
using Quillon::AdsManager;
using Quillon::AdType;

class AdsManagerTest : public SdkTest {
protected:
    // Works on a copy, so a test can go on using its own settings object, or prepare it a second
    // time, without touching what the manager was given.
    std::shared_ptr<AdSettings> Prepare(AdSettings settings) {
        auto shared = std::make_shared<AdSettings>(settings);
        AdsManager::PrepareManager(shared);
        return shared;
    }
    // Keeps the log's order, so comparing the result checks both which units were created and in
    // what sequence.
    std::vector<std::string> Created() const { return log.Starting("[VIMSY] Createing "); }
    // A missing line gives -1, which lies outside the tolerance of every expected time, so the
    // comparison fails and no null pointer is read.
    double CreatedAt(std::string_view line) const {
        const LogLine* found = log.Find(line);
        return found ? found->time : -1.0;
    }
};

struct OrderCase {
    AdInitializationOrder order;
    std::vector<std::string> created;
};

class AdsManagerOrderTest : public AdsManagerTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(AdsManagerOrderTest, CreatesTheKindsInOrderDelayApart) {
    StartMediation();
    // Measured after mediation has started, so its start-up time doesn't count towards the
    // expected creation times.
    const double start = Now();
    Prepare(AllUnits(GetParam().order, 2.0f));
    AdsManager::Initialize(AdType::All);
    // With a pause of 2 s the kinds are due at 0, 2 and 4 s, so 5 s covers all three.
    Advance(5.0);

    // Fatal on purpose: the times checked in the loop mean nothing when a kind is missing or out
    // of order.
    ASSERT_EQ(Created(), GetParam().created);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(CreatedAt(GetParam().created[i]) - start, 2.0 * static_cast<double>(i), 0.06) << i;
    const std::vector<std::string> positions = log.Starting("[VIMSY] First ad type: ");
    ASSERT_EQ(positions.size(), 1u);
    EXPECT_EQ(log.Starting("[VIMSY] Second Ad Type: ").size(), 1u);
    EXPECT_EQ(log.Starting("[VIMSY] Third Ad Type: ").size(), 1u);
}

// Log lines are compared letter for letter, so these must keep the exact wording that is logged at
// creation.
const std::string banner = "[VIMSY] Createing Banner Ad";
const std::string inter = "[VIMSY] Createing Interstitial Ad";
const std::string reward = "[VIMSY] Createing Rewarded Ad";

// Three kinds can be ordered in 3 x 2 x 1 = 6 ways, and all six are listed. The last argument
// names each run after its order, which gives gtest the unique names it needs.
INSTANTIATE_TEST_SUITE_P(
    EveryOrder, AdsManagerOrderTest,
    ::testing::Values(OrderCase{AdInitializationOrder::Inter_Reward_Banner, {inter, reward, banner}},
                      OrderCase{AdInitializationOrder::Inter_Banner_Reward, {inter, banner, reward}},
                      OrderCase{AdInitializationOrder::Reward_Inter_Banner, {reward, inter, banner}},
                      OrderCase{AdInitializationOrder::Reward_Banner_Inter, {reward, banner, inter}},
                      OrderCase{AdInitializationOrder::Banner_Inter_Reward, {banner, inter, reward}},
                      OrderCase{AdInitializationOrder::Banner_Reward_Inter, {banner, reward, inter}}),
    [](const auto& info) { return std::string(Quillon::ToString(info.param.order)); });

TEST_F(AdsManagerTest, PositionLinesNameTheCreateOperations) {
    StartMediation();
    Prepare(AllUnits(AdInitializationOrder::Reward_Banner_Inter, 0.0f));
    // The zero delay puts all three position lines in the log before this call returns, so no
    // Advance is needed.
    AdsManager::Initialize(AdType::All);
    EXPECT_TRUE(log.Contains("[VIMSY] First ad type: CreateRewarded"));
    EXPECT_TRUE(log.Contains("[VIMSY] Second Ad Type: CreateBanner"));
    EXPECT_TRUE(log.Contains("[VIMSY] Third Ad Type: CreateInterstitial"));
}

TEST_F(AdsManagerTest, WithoutDelayAllKindsAreCreatedInsideTheStartingCall) {
    StartMediation();
    Prepare(AllUnits(AdInitializationOrder::Banner_Inter_Reward, 0.0f));
    AdsManager::Initialize(AdType::All);
    // Nothing has advanced time since Initialize, so creation can't have waited for a frame.
    EXPECT_EQ(Created(), (std::vector<std::string>{banner, inter, reward}));
}

TEST_F(AdsManagerTest, InactiveKindsLogTheirSkipAndThePausesStillHappen) {
    StartMediation();
    const double start = Now();
    Prepare(AllUnits(AdInitializationOrder::Banner_Inter_Reward, 2.0f));
    AdsManager::Initialize(AdType::Interstitial);
    EXPECT_TRUE(log.Contains("[VIMSY] Skipping banner initialization"));
    // The banner's turn at 0 s only logs a skip, but the pause after it still runs. The
    // interstitial is therefore due at 2 s and the skip of the rewarded kind at 4 s, the same
    // times as if all kinds were active.
    Advance(5.0);
    EXPECT_EQ(Created(), std::vector<std::string>{inter});
    EXPECT_NEAR(CreatedAt(inter) - start, 2.0, 0.06);
    const LogLine* skip = log.Find("[VIMSY] Skipping rewarded initialization");
    ASSERT_NE(skip, nullptr);
    EXPECT_NEAR(skip->time - start, 4.0, 0.06);
}

TEST_F(AdsManagerTest, KindsWithoutAnIdAreSkipped) {
    StartMediation();
    // A kind needs both its flag and its id. Each of the two lines below takes away one of them,
    // and either is enough for a skip.
    AdSettings settings = AllUnits(AdInitializationOrder::Banner_Inter_Reward, 0.0f);
    settings.AOS_IS_AdUnitID.clear();  // flag set, id missing
    settings.AOS_has_RV = false;       // id present, flag off
    Prepare(settings);
    AdsManager::Initialize(AdType::All);
    EXPECT_EQ(Created(), std::vector<std::string>{banner});
    EXPECT_TRUE(log.Contains("[VIMSY] Skipping intersitial initialization"));
    EXPECT_TRUE(log.Contains("[VIMSY] Skipping rewarded initialization"));
}

// The two inputs in either order, and the one combination that ends with no units.
struct ArrivalCase {
    const char* name;
    bool initializeFirst;
    bool initializeOnLoad;
    bool unitsCreated;
};

class AdsManagerArrivalTest : public AdsManagerTest, public ::testing::WithParamInterface<ArrivalCase> {};

TEST_P(AdsManagerArrivalTest, UnitsAppearOnlyOnceBothInputsHaveArrived) {
    const ArrivalCase& c = GetParam();
    StartMediation();
    AdSettings settings = AllUnits(AdInitializationOrder::Banner_Inter_Reward, 0.0f);
    settings.initializeOnLoad = c.initializeOnLoad;
    // When Initialize comes first, the request is remembered and handing over the settings starts
    // creation, but only if initializeOnLoad is off. With it on, PrepareManager leaves the start
    // to the following Initialize, and that call is turned away as a repeat, so this combination
    // ends with no units.
    if (c.initializeFirst) {
        AdsManager::Initialize(AdType::All);
        EXPECT_TRUE(log.Contains(
            "[VIMSY] Ads Manager is not prepared. It will continue initialization after settings are loaded."));
        Prepare(settings);
        // What the boot does next when the settings ask for it.
        if (c.initializeOnLoad) AdsManager::Initialize(AdType::All);
    } else {
        Prepare(settings);
        AdsManager::Initialize(AdType::All);
    }
    Advance(0.1);
    EXPECT_EQ(Created().size(), c.unitsCreated ? 3u : 0u);
    // The error must appear exactly once when Initialize ran twice, which takes both flags, and
    // must not appear once in the other cases.
    EXPECT_EQ(log.Count("[VIMSY] AdsManager is already initialized!") == 1, c.initializeFirst && c.initializeOnLoad);
}

INSTANTIATE_TEST_SUITE_P(BothOrders, AdsManagerArrivalTest,
                         ::testing::Values(ArrivalCase{"SettingsFirst", false, true, true},
                                           ArrivalCase{"SettingsFirstManual", false, false, true},
                                           ArrivalCase{"InitializeFirstManual", true, false, true},
                                           ArrivalCase{"InitializeFirstOnLoad", true, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsManagerTest, SecondInitializeIsAnErrorAndKeepsTheFirstKinds) {
    StartMediation();
    Prepare(AllUnits(AdInitializationOrder::Banner_Inter_Reward, 0.0f));
    AdsManager::Initialize(AdType::Banner);
    // Asks for more kinds than the first call did. If it were merged in, the zero delay would let
    // the interstitial and rewarded lines appear at once.
    AdsManager::Initialize(AdType::All);
    const LogLine* error = log.Find("[VIMSY] AdsManager is already initialized!");
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->type, Platform::LogType::Error);
    EXPECT_EQ(Created(), std::vector<std::string>{banner});
}

TEST_F(AdsManagerTest, EveryCallBeforeInitializeLogsAndRefuses) {
    int rewards = 0;
    AdsManager::ShowBanner();
    AdsManager::HideBanner();
    EXPECT_FALSE(AdsManager::ShowInterstitial());
    EXPECT_FALSE(AdsManager::IsRewardedReady());
    EXPECT_FALSE(AdsManager::ShowRewarded([&] { ++rewards; }));
    AdsManager::DisableAdType(AdType::All);
    AdsManager::DisableBanner();
    // Seven calls were made above, so each has to log the refusal exactly once. For those that
    // return nothing, the log is the only sign of it.
    EXPECT_EQ(log.Count("[VIMSY] Ads Manager is NOT initialized!"), 7);
    EXPECT_EQ(rewards, 0);
}

TEST_F(AdsManagerTest, ShowBannerBeforeTheSettingsOnlyLogsAndLaterIsRemembered) {
    StartMediation();
    AdsManager::Initialize(AdType::All);
    // Initialize has run but there are no settings yet, and a request is remembered in the
    // settings, so this one has nowhere to go and is only logged.
    AdsManager::ShowBanner();
    EXPECT_TRUE(log.Contains("[VIMSY] ShowBanner is called but banner ad is not created or has been destroyed"));

    AdSettings settings = AllUnits(AdInitializationOrder::Banner_Inter_Reward, 2.0f);
    settings.initializeOnLoad = false;
    settings.AOS_has_BN = false;  // no banner will be created, so the request stays a request
    // Built here and not through Prepare because the test has to watch the very object the manager
    // writes its flag to.
    const auto shared = std::make_shared<AdSettings>(settings);
    AdsManager::PrepareManager(shared);
    EXPECT_FALSE(shared->showBannerOnLoad);
    AdsManager::ShowBanner();
    EXPECT_TRUE(shared->showBannerOnLoad);
    AdsManager::HideBanner();
    EXPECT_FALSE(shared->showBannerOnLoad);
}

// The last show or hide request before the banner exists decides how it starts.
TEST_F(AdsManagerTest, RequestsBeforeTheBannerDecideWhetherItStartsVisible) {
    for (const bool show : {false, true}) {
        SCOPED_TRACE(show ? "shown" : "hidden");
        NewRuntime();
        StartMediation();
        AdSettings settings = AllUnits(AdInitializationOrder::Inter_Reward_Banner, 1.0f);
        // Starts from the opposite of the request, so the banner can only end up right if the
        // request has overridden the setting.
        settings.showBannerOnLoad = !show;
        Prepare(settings);
        AdsManager::Initialize(AdType::All);
        if (show)
            AdsManager::ShowBanner();
        else
            AdsManager::HideBanner();
        // The banner comes third, after two pauses of 1 s, so it is created at about 2 s, well
        // after the request.
        Advance(2.5);
        const auto* state = Mediation().FindBanner("banner-unit");
        ASSERT_NE(state, nullptr);
        EXPECT_EQ(state->visible, show);
    }
}

TEST_F(AdsManagerTest, ShowRewardedNeedsACallbackAndKeepsItUntilTheRewardIsEarned) {
    Mediation().Options().fillRate = 0.0;  // nothing loads at first
    StartMediation();
    Prepare(AllUnits(AdInitializationOrder::Reward_Inter_Banner, 0.0f));
    AdsManager::Initialize(AdType::All);
    // Creation ran inside Initialize, so this count already includes the first load.
    const int loadsBefore = Mediation().LoadRequestCount("rewarded-unit");
    Advance(0.6);  // the first load fails; its retry waits 2 s

    int rewards = 0;
    // The callback is checked before readiness: without one the request is refused and no load is
    // started, as the unchanged count shows.
    EXPECT_FALSE(AdsManager::ShowRewarded(nullptr));
    EXPECT_TRUE(log.Contains("[VIMSY] Rewarding callback is not set properly!"));
    EXPECT_EQ(Mediation().LoadRequestCount("rewarded-unit"), loadsBefore);

    EXPECT_FALSE(AdsManager::ShowRewarded([&] { ++rewards; }));
    EXPECT_TRUE(log.Contains("[VIMSY] Rewarded ad is not loaded yet"));
    // The automatic retry is still almost 2 s away, so the added request comes from the refused
    // show.
    EXPECT_EQ(Mediation().LoadRequestCount("rewarded-unit"), loadsBefore + 1);

    // The load requested a moment ago is still under way, and its outcome is settled when it ends.
    // Raising the fill rate now therefore makes that load succeed, well before the automatic retry
    // is due.
    Mediation().Options().fillRate = 1.0;
    Advance(0.6);
    ASSERT_TRUE(AdsManager::IsRewardedReady());
    // The callback stored by the refused request is the one the reward runs.
    ASSERT_TRUE(Mediation().IsRewardedAdReady("rewarded-unit"));
    // Adds 10 where the earlier callback adds 1, so the total tells which of them ran. A result of
    // 10 means that the newer one replaced the stored one; 11 would mean that both ran, and 1 that
    // the old one was kept.
    EXPECT_TRUE(AdsManager::ShowRewarded([&] { rewards += 10; }));
    Advance(1.5);
    EXPECT_EQ(rewards, 10);
}

TEST_F(AdsManagerTest, RewardedLoadsRaiseTheLoadedEvent) {
    StartMediation();
    int loaded = 0;
    // Subscribed before Initialize, so that the very first load is counted.
    AdsManager::OnRewardedAdLoaded->Subscribe({this, "test"}, [&] { ++loaded; });
    Prepare(AllUnits(AdInitializationOrder::Reward_Inter_Banner, 0.0f));
    AdsManager::Initialize(AdType::All);
    Advance(0.6);
    EXPECT_EQ(loaded, 1);
    // Interstitial loads are not rewarded loads.
    EXPECT_TRUE(Mediation().IsInterstitialReady("inter-unit"));
}

TEST_F(AdsManagerTest, DisableAllDisposesBannerRewardedInterstitialInThatOrder) {
    StartMediation();
    Prepare(AllUnits(AdInitializationOrder::Banner_Inter_Reward, 0.0f));
    AdsManager::Initialize(AdType::All);
    Advance(0.6);
    log.lines.clear();

    AdsManager::DisableAdType(AdType::All);
    // The order is fixed and doesn't follow creation: the rewarded unit was created last here but
    // goes before the interstitial.
    EXPECT_EQ(log.Starting("[VIMSY] Disposing "),
              (std::vector<std::string>{"[VIMSY] Disposing Banner Ad", "[VIMSY] Disposing Rewarded Ad",
                                        "[VIMSY] Disposing Interstitial Ad"}));
    EXPECT_EQ(Mediation().FindBanner("banner-unit"), nullptr);
    EXPECT_FALSE(AdsManager::ShowInterstitial());
    EXPECT_TRUE(
        log.Contains("[VIMSY] ShowInterstitial is called but interstitial ad is not created or has been destroyed"));
    // Passes a real callback, so the refusal comes from the missing unit and not from the callback
    // check.
    EXPECT_FALSE(AdsManager::ShowRewarded([] {}));
    EXPECT_TRUE(log.Contains("[VIMSY] ShowRewarded is called but rewarded ad is not created or has been destroyed!"));

    // Disposed units no longer react to the mediation SDK's events.
    EXPECT_EQ(Mediation().Interstitial.OnAdLoadedEvent.SubscriberCount(), 0u);
    // Zero means that neither the units nor the manager still listen, so a load that finishes
    // later reaches no one.
    EXPECT_EQ(Mediation().Rewarded.OnAdLoadedEvent.SubscriberCount(), 0u);
}

// A second creation pass (settings handed over again) finds the existing
// units and skips the disabled kind.
TEST_F(AdsManagerTest, ASecondCreationPassKeepsUnitsAndSkipsDisabledKinds) {
    StartMediation();
    AdSettings settings = AllUnits(AdInitializationOrder::Banner_Inter_Reward, 0.0f);
    settings.initializeOnLoad = false;
    Prepare(settings);
    AdsManager::Initialize(AdType::All);
    AdsManager::DisableInterstitial();
    log.lines.clear();

    // Initialize has already run and initializeOnLoad is off, so handing over settings is enough
    // to start another creation pass. The zero delay completes it inside this call.
    Prepare(settings);
    EXPECT_TRUE(log.Contains("[VIMSY] Banner is already initialized!"));
    EXPECT_TRUE(log.Contains("[VIMSY] Skipping intersitial initialization"));
    EXPECT_TRUE(log.Contains("[VIMSY] Rewarded is already initialized!"));
    // Finding an existing unit is only a warning, while a repeated Initialize is logged as an
    // error.
    EXPECT_EQ(log.Find("[VIMSY] Rewarded is already initialized!")->type, Platform::LogType::Warning);
    EXPECT_TRUE(Created().empty());
}

// Nothing is torn down at exit: the units are still held when the process
// ends, and destroying them must not reach into a mediation SDK already gone.
TEST_F(AdsManagerTest, UnitsStillHeldWhenTheProcessEndsLetItEndCleanly) {
    // In this style gtest starts the test binary anew for the child process, so the child doesn't
    // inherit the state of a parent that may have other threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // std::exit destroys objects of static storage duration but does not unwind the stack, so the
    // fixture is never torn down and whatever static state still holds units is destroyed in that
    // setting. A crash there would end the child with something other than exit code 0.
    EXPECT_EXIT(
        {
            StartMediation();
            Prepare(AllUnits(AdInitializationOrder::Banner_Inter_Reward, 0.0f));
            AdsManager::Initialize(AdType::All);
            AdsManager::DisableInterstitial();  // a disposed unit is still held too
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
