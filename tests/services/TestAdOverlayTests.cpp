/*
 * Drives the test ad window as a player would: opens it, lets time pass and clicks its button. Two
 * tests open the overlay directly and check its countdown text and the watched flag given to the
 * close callback. The others go through TestAdPresenter, once behind AdMediation for a rewarded ad
 * and once alone for a banner, whose parts are measured on several screen sizes. Clicks take
 * effect at once, while a closed overlay leaves the scene at a later runtime step.
 */
#include <gtest/gtest.h>

#include "ServiceFixture.h"
#include "platform/services/AdMediation.h"
#include "platform/services/TestAdOverlay.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace {

using namespace ServiceTesting;
using Platform::Services::AdInfo;
using Platform::Services::AdMediation;
using Platform::Services::TestAdOverlay;
using Platform::Services::TestAdPresenter;

class TestAdOverlayTest : public ServiceTest {
protected:
    // Looks the button up anew at each call, so no pointer outlives a closed window. Call it only
    // while an overlay is in the scene.
    Platform::Button& CloseControl() {
        TestAdOverlay* overlay = runtime.FindObjectOfType<TestAdOverlay>();
        EXPECT_NE(overlay, nullptr);
        return *overlay->GetSceneObject().GetComponentInChildren<Platform::Button>();
    }
};

TEST_F(TestAdOverlayTest, CountsDownAndClosingEarlyIsNotWatchedToTheEnd) {
    std::vector<bool> closes;
    TestAdOverlay& overlay = TestAdOverlay::Open(AdInfo{"a", "REWARDED", "Net", "", 0.0}, 2.0,
                                                 [&](bool watched) { closes.push_back(watched); });
    EXPECT_EQ(overlay.CountdownText(), "Reward in 2 s");
    EXPECT_EQ(overlay.GetSceneObject().GetComponent<Platform::Canvas>()->SortOrder(), TestAdOverlay::SortOrder);
    // About 0.9 of the 2 seconds are left and the text says 1, so the countdown rounds up and does
    // not show 0 while time remains.
    Advance(1.1);
    EXPECT_EQ(overlay.CountdownText(), "Reward in 1 s");
    EXPECT_TRUE(CloseControl().Click());
    // The callback has already run when Click returns, with false because 1.1 seconds are fewer
    // than 2.
    EXPECT_EQ(closes, std::vector<bool>{false});
    // The overlay object goes in this step and not in the click. The reference taken from Open
    // must not be used after it.
    runtime.Step(0.05f);
    EXPECT_EQ(runtime.FindObjectOfType<TestAdOverlay>(), nullptr);
}

TEST_F(TestAdOverlayTest, ClosingAfterTheCountdownIsWatchedToTheEnd) {
    std::vector<bool> closes;
    TestAdOverlay& overlay = TestAdOverlay::Open(AdInfo{"a", "INTER", "Net", "", 0.0}, 1.0,
                                                 [&](bool watched) { closes.push_back(watched); });
    Advance(1.2);
    EXPECT_EQ(overlay.CountdownText(), "Close the ad");
    // The overlay stays in the scene until the next step, so CloseControl finds it a second time.
    // One entry in closes shows that the second click was not reported.
    CloseControl().Click();
    CloseControl().Click();  // a second press of the same frame closes nothing more
    EXPECT_EQ(closes, std::vector<bool>{true});
}

TEST_F(TestAdOverlayTest, TheMediationShowsItsAdsThroughThePresenter) {
    AdMediation& mediation = AdMediation::Instance();
    Platform::Services::AdMediationOptions options;
    // Both delays are 0.1 seconds, so each Advance(0.2) below is enough to finish the initialising
    // or the loading before the next call relies on it.
    options.initializeDelay = 0.1;
    options.loadLatency = 0.1;
    options.showDuration = 3.0;
    mediation.SetOptions(options);
    TestAdPresenter presenter;
    mediation.SetPresenter(&presenter);
    int rewards = 0;
    mediation.Rewarded.OnAdReceivedRewardEvent.Subscribe({this, "r"},
                                                         [&](const auto&, const auto&, const auto&) { ++rewards; });
    mediation.SetSdkKey("key");
    mediation.InitializeSdk();
    Advance(0.2);
    mediation.LoadRewardedAd("a");
    Advance(0.2);
    mediation.ShowRewardedAd("a");
    // Far longer than the showDuration of 3 seconds: with a presenter set, the ad ends by the
    // player's click and not by time.
    Advance(10.0);  // the window waits for the player
    EXPECT_TRUE(mediation.IsShowingAd());
    CloseControl().Click();
    // The close travels from the button through the presenter to the mediation within the click,
    // so no step is needed before these checks.
    EXPECT_FALSE(mediation.IsShowingAd());
    EXPECT_EQ(rewards, 1);
    // The mediation holds the address of a local presenter, which has to be cleared before this
    // scope ends.
    mediation.SetPresenter(nullptr);
}

// The banner, its badge and the network's name stay on the screen on any
// phone: a layer narrower than the banner (a phone taller than 16 by 9)
// cut its badge off at the left.
TEST_F(TestAdOverlayTest, TheBannerAndItsBadgeStayOnTheScreenOfEveryShape) {
    TestAdPresenter presenter;
    presenter.PresentBanner({"b", "BANNER", "Simulated Network", "", 0.0},
                            Platform::Services::BannerPosition::BottomCenter);
    Platform::SceneObject* strip = nullptr;
    for (Platform::Transform* child : runtime.FindObjectOfType<Platform::Canvas>()->GetTransform().Children())
        if (child->GetSceneObject().Name() == "Strip") strip = &child->GetSceneObject();
    ASSERT_NE(strip, nullptr);
    // Carries two opposite corners of the rectangle into world space and compares them with the
    // screen in pixels. Half a pixel of slack absorbs rounding, so an edge at -0.4 passes and one
    // at -0.6 fails.
    const auto onScreen = [](const Platform::SceneObject& object, glm::vec2 screen) {
        const auto& rect = *object.GetComponent<Platform::RectTransform>();
        const Platform::LocalRect local = rect.GetRect();
        const glm::mat4& world = rect.GetTransform().LocalToWorldMatrix();
        const glm::vec2 low(world * glm::vec4(local.min, 0, 1)), high(world * glm::vec4(local.Max(), 0, 1));
        return low.x >= -0.5f && low.y >= -0.5f && high.x <= screen.x + 0.5f && high.y <= screen.y + 0.5f;
    };
    // Upright shapes run from 9 by 16 (360 x 640) to 9 by 20 (1080 x 2400); the last two lie on
    // their side.
    const glm::ivec2 screens[] = {{360, 640}, {390, 844}, {412, 915}, {1080, 2400}, {844, 390}, {2560, 1080}};
    for (const glm::ivec2 size : screens) {
        SCOPED_TRACE(std::to_string(size.x) + " x " + std::to_string(size.y));
        runtime.GetInput().SetScreenSize(size.x, size.y);
        // The layout needs time to follow the new size before anything is measured.
        Advance(0.1);
        // Measures the strip's children and their children; the strip's own rectangle is not
        // checked.
        for (Platform::Transform* part : strip->GetTransform().Children()) {
            EXPECT_TRUE(onScreen(part->GetSceneObject(), size)) << part->GetSceneObject().Name();
            for (Platform::Transform* inner : part->Children())
                EXPECT_TRUE(onScreen(inner->GetSceneObject(), size)) << inner->GetSceneObject().Name();
        }
    }
    presenter.RemoveBanner("b");
}

}  // namespace
