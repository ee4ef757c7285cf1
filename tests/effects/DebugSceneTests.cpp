// The debug scene of the shipped content, driven as a person drives it: mouse
// presses on its buttons, through the real publisher SDK with the simulated
// mediation SDK, and the shared variable's real save file.
#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "framework/cref/CrefINT.h"
#include "framework/effects/AdsHandController.h"
#include "framework/effects/CrefTester.h"
#include "game/setup/GameTypes.h"
#include "platform/content/Resources.h"
#include "platform/runtime/Input.h"
#include "platform/runtime/Logger.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/Transform.h"
#include "platform/services/AdMediation.h"
#include "platform/services/BuildSettings.h"
#include "platform/tween/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"
#include "publisher_sdk/AdsManager.h"
#include "publisher_sdk/Vimsy.h"
#include "tests/support/GameHarness.h"
#include "tests/support/TempDirectory.h"

namespace {

using Platform::InputEvent;
using Platform::Services::AdMediation;

const std::string bannerUnit = "brezzo-banner-aos";
const std::string interstitialUnit = "brezzo-interstitial-aos";
const std::string rewardedUnit = "brezzo-rewarded-aos";

class LogCapture final : public Platform::ILogHandler {
public:
    void LogFormat(Platform::LogType, const Platform::EngineObject*, std::string_view format,
                   std::span<const std::string> args) override {
        lines.push_back(Platform::FormatMessage(format, args));
    }
    void LogException(const std::exception& exception, const Platform::EngineObject*) override {
        lines.push_back(exception.what());
    }
    int Count(std::string_view text) const {
        return static_cast<int>(std::count(lines.begin(), lines.end(), std::string(text)));
    }
    std::vector<std::string> lines;
};

// What a process holds outside its runtime.
void ResetProcess() {
    Platform::Services::BuildSettings::Install({});
    Platform::Resources::Unmount();
}

class DebugSceneTest : public ::testing::Test {
protected:
    DebugSceneTest() {
        ResetProcess();
        Platform::Log::SetDefaultLogger(std::make_shared<Platform::Logger>(&log));
        game.emplace(TestSupport::GameContent(), data.Path());
        game->UseSteppedRealTime();
        Platform::Services::AdMediationOptions options;
        options.initializeDelay = 0.1;
        options.loadLatency = 0.5;
        options.showDuration = 1.0;
        AdMediation::Instance().SetOptions(options);
        game->Boot("Debug", [] { Quillon::Vimsy::SetVerboseLogging(true); });
        Advance(0.5);
    }
    ~DebugSceneTest() override {
        game.reset();
        ResetProcess();
        Platform::Log::SetDefaultLogger(nullptr);
    }

    void Frame() { game->Step(1, frameTime); }
    void Advance(double seconds) { game->Step(static_cast<int>(seconds / frameTime + 0.5), frameTime); }
    void Pointer(InputEvent::Kind kind, glm::vec2 at) {
        game->Runtime().GetInput().Queue({kind, Platform::Key::None, at});
        Frame();
    }
    void Key(InputEvent::Kind kind, Platform::Key key) {
        game->Runtime().GetInput().Queue({kind, key});
        Frame();
    }
    template <class T>
    T& Find(std::string_view name) {
        for (T* found : game->Runtime().FindObjectsOfType<T>(true))
            if (found->GetSceneObject().Name() == name) return *found;
        throw std::invalid_argument("the debug scene has no " + std::string(name));
    }
    // A mouse press and release on the middle of the button named `name`:
    // the scene's canvas is laid out for 1080 x 1920, the screen's size in
    // tests, so its world positions are pixels.
    void Click(std::string_view name) {
        SCOPED_TRACE(name);
        const glm::vec2 at(Find<Platform::Button>(name).GetTransform().Position());
        const std::size_t before = clicks;
        Pointer(InputEvent::Kind::PointerDown, at);
        Pointer(InputEvent::Kind::PointerUp, at);
        EXPECT_EQ(clicks, before + 1) << "the press reached the button";
    }
    void CountClicks() {
        for (Platform::Button* button : game->Runtime().FindObjectsOfType<Platform::Button>(true))
            button->OnClick().AddListener([this] { ++clicks; });
    }
    const AdMediation::BannerState* Banner() const { return AdMediation::Instance().FindBanner(bannerUnit); }

    static constexpr float frameTime = 1.0f / 60.0f;
    TestSupport::TempDirectory data{"debug-scene"};
    LogCapture log;
    std::optional<TestSupport::GameHarness> game;
    std::size_t clicks = 0;
};

}  // namespace

// The small tester starts the ads manager and shows the banner and an
// interstitial; its "rewarded" button disables the rewarded unit. The ad
// panel shows, hides and disables each kind, and its rewarded ad logs the
// grant once earned.
TEST_F(DebugSceneTest, EveryAdButtonReachesTheAdsManager) {
    CountClicks();
    AdMediation& mediation = AdMediation::Instance();
    std::vector<std::string> displayed;
    const auto record = [&](const std::string& unit, const Platform::Services::AdInfo&) { displayed.push_back(unit); };
    mediation.Interstitial.OnAdDisplayedEvent.Subscribe({this, "test"}, record);
    mediation.Rewarded.OnAdDisplayedEvent.Subscribe({this, "test"}, record);

    // Before the manager is started every button is refused with one line.
    Click("ShowBanner");
    EXPECT_EQ(log.Count("[VIMSY] Ads Manager is NOT initialized!"), 1);

    Click("InitAds");
    EXPECT_EQ(log.Count("[VIMSY] Initializing AdsManager.."), 1);
    Advance(6.0);  // the three units, `delay` apart, and their first loads
    ASSERT_NE(Banner(), nullptr);
    EXPECT_GE(log.Count("REWARED IS READY"), 1) << "the panel hears the rewarded unit's load";

    Click("Banner");
    EXPECT_TRUE(Banner()->visible);
    Click("HideBanner");
    EXPECT_FALSE(Banner()->visible);
    Click("ShowBanner");
    EXPECT_TRUE(Banner()->visible);

    Click("Interstitial");
    ASSERT_EQ(displayed, std::vector<std::string>{interstitialUnit});
    Advance(2.0);  // closes after its second; the next one loads
    Click("ShowInterstitial");
    EXPECT_EQ(displayed.size(), 1u) << "the settings keep 45 s between interstitials";
    Advance(45.0);
    Click("ShowInterstitial");
    EXPECT_EQ(displayed.size(), 2u);
    Advance(2.0);

    EXPECT_EQ(log.Count("-- grant reward --"), 0);
    Click("ShowRewarded");
    EXPECT_EQ(displayed.back(), rewardedUnit);
    Advance(2.0);
    EXPECT_EQ(log.Count("-- grant reward --"), 1) << "granted once the ad was watched";
    // The same callback serves the next request.
    Click("ShowRewarded");
    Advance(2.0);
    EXPECT_EQ(log.Count("-- grant reward --"), 2);

    // Disabling: each kind's unit goes, and asking for it again says so.
    Click("DisableInterstitial");
    Click("ShowInterstitial");
    EXPECT_EQ(log.Count("[VIMSY] ShowInterstitial is called but interstitial ad is not created or has been destroyed"),
              1);
    Click("DisableBanner");
    Click("ShowBanner");
    EXPECT_EQ(log.Count("[VIMSY] ShowBanner is called but banner ad is not created or has been destroyed"), 1);
    Click("DisableRewarded");
    Click("ShowRewarded");
    EXPECT_EQ(log.Count("[VIMSY] ShowRewarded is called but rewarded ad is not created or has been destroyed!"), 1);
    EXPECT_EQ(log.Count("-- grant reward --"), 2);
}

// The small tester's button named for showing a rewarded ad disables the
// rewarded unit instead: no ad comes up, and the panel's ready line stops.
TEST_F(DebugSceneTest, TheSmallTestersRewardedButtonDisablesTheRewardedUnit) {
    CountClicks();
    Click("InitAds");
    Advance(6.0);
    ASSERT_TRUE(Quillon::AdsManager::IsRewardedReady());
    Click("RewardedOff");
    EXPECT_FALSE(Quillon::AdsManager::IsRewardedReady());
    Click("ShowRewarded");
    EXPECT_EQ(log.Count("[VIMSY] ShowRewarded is called but rewarded ad is not created or has been destroyed!"), 1);
}

// Random value, show, save and load through the variable's save file.
TEST_F(DebugSceneTest, TheSharedVariablePanelSetsShowsSavesAndLoadsItsVariable) {
    CountClicks();
    auto& tester = Find<Nolvo::Genericsystems::CrefTester>("SharedVariablePanel");
    Nolvo::Cref::CrefINT& variable = *tester.rndVal;
    const Platform::TextLabel& text = *tester.text;

    Click("Random");
    const int first = variable.Value();
    EXPECT_GE(first, 0);
    EXPECT_LT(first, 100);
    EXPECT_EQ(text.Text(), std::to_string(first)) << "the button shows the new value too";
    Click("Save");
    EXPECT_TRUE(std::filesystem::exists(variable.SaveFilePath()));

    // A value set afterwards is not saved; Load brings the saved one back.
    variable.SetValue(first + 1000);
    Click("Show");
    EXPECT_EQ(text.Text(), std::to_string(first + 1000));
    Click("Load");
    EXPECT_EQ(variable.Value(), first);
    EXPECT_EQ(text.Text(), std::to_string(first));

    // Many draws: never 100, never below 0.
    for (int i = 0; i < 200; ++i) {
        tester.SetRandomValue();
        ASSERT_GE(variable.Value(), 0);
        ASSERT_LT(variable.Value(), 100);
    }
}

// The recording hand: a tenth of the way to the pointer each frame while the
// button is up; onto it, with "HStart", in the frame the button goes down;
// "HEnd" when it comes up; F stops and restarts the following; Tab shows and
// hides its ring.
TEST_F(DebugSceneTest, TheHandFollowsTheMouseAndPlaysItsPressAnimations) {
    auto& hand = Find<Nolvo::Genericsystems::AdsHandController>("Hand");
    Platform::Transform& transform = hand.GetTransform();
    const Platform::Animator& animator = *hand._animator;
    Pointer(InputEvent::Kind::PointerMove, {300, 400});
    const glm::vec2 start(transform.Position());
    Frame();
    const glm::vec2 after(transform.Position());
    EXPECT_NEAR(glm::distance(after, start + (glm::vec2(300, 400) - start) * 0.1f), 0.0f, 1e-3f);
    for (int i = 0; i < 120; ++i) Frame();
    EXPECT_GT(glm::distance(glm::vec2(transform.Position()), glm::vec2(300, 400)), 0.0f) << "never quite there";
    EXPECT_FLOAT_EQ(hand.followspeed, 0.1f);

    Pointer(InputEvent::Kind::PointerMove, {800, 1500});
    Pointer(InputEvent::Kind::PointerDown, {800, 1500});
    EXPECT_EQ(glm::vec2(transform.Position()), glm::vec2(800, 1500)) << "onto the pointer in the press's frame";
    EXPECT_EQ(animator.LastTrigger(), "HStart");
    EXPECT_FLOAT_EQ(hand.followspeed, 10.0f);
    Pointer(InputEvent::Kind::PointerUp, {800, 1500});
    EXPECT_EQ(animator.LastTrigger(), "HEnd");

    Key(InputEvent::Kind::KeyDown, Platform::Key::F);
    Key(InputEvent::Kind::KeyUp, Platform::Key::F);
    EXPECT_FALSE(hand.Followmouse);
    Pointer(InputEvent::Kind::PointerMove, {100, 100});
    Frame();
    EXPECT_EQ(glm::vec2(transform.Position()), glm::vec2(800, 1500)) << "stopped";
    Key(InputEvent::Kind::KeyDown, Platform::Key::F);
    EXPECT_TRUE(hand.Followmouse) << "F twice: following again";
    EXPECT_NE(glm::vec2(transform.Position()), glm::vec2(800, 1500));

    Platform::SceneObject& ring = transform.GetChild(0).GetSceneObject();
    const bool shown = ring.ActiveSelf();
    Key(InputEvent::Kind::KeyDown, Platform::Key::Tab);
    EXPECT_NE(ring.ActiveSelf(), shown);
    Key(InputEvent::Kind::KeyUp, Platform::Key::Tab);
    Key(InputEvent::Kind::KeyDown, Platform::Key::Tab);
    EXPECT_EQ(ring.ActiveSelf(), shown);
}

// Level data made at run time, past the checker, that left the panels half
// wired: every operation is a warning line at most, never a crash.
TEST(HalfWiredPanels, PressingTheirButtonsWarnsAndBreaksNothing) {
    RegisterGameTypes();
    LogCapture log;
    Platform::Log::SetDefaultLogger(std::make_shared<Platform::Logger>(&log));
    {
        TestSupport::TempDirectory data{"half-wired"};
        Platform::Runtime runtime(data.Path());
        auto& tester = runtime.CreateObject("Variable panel").AddComponent<Nolvo::Genericsystems::CrefTester>();
        tester.SetRandomValue();
        tester.SaveValue();
        tester.LoadValue();
        tester.UpdateText();
        EXPECT_EQ(log.Count("CrefTester on \"Variable panel\" has no rndVal: the button does nothing"), 4);

        // A hand with neither its animation controller nor a child to show.
        auto& hand = runtime.CreateObject("Hand").AddComponent<Nolvo::Genericsystems::AdsHandController>();
        EXPECT_FALSE(hand._animator);
        for (const auto& event : {InputEvent{InputEvent::Kind::KeyDown, Platform::Key::Tab},
                                  InputEvent{InputEvent::Kind::PointerDown, Platform::Key::None, {5, 5}},
                                  InputEvent{InputEvent::Kind::PointerUp, Platform::Key::None, {5, 5}}}) {
            runtime.GetInput().Queue(event);
            runtime.Step(1.0f / 60.0f);
        }
        EXPECT_EQ(glm::vec2(hand.GetTransform().Position()), glm::vec2(5, 5));
    }
    Platform::Log::SetDefaultLogger(nullptr);
}
