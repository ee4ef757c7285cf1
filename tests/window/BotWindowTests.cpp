// The bot playing the shipped game in a window on SDL's off-screen driver,
// where every full-screen ad shows as the test network's page and waits for
// a tap on its close control, as it does for a person.
#include <cstdlib>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/bot/AutoPlayer.h"
#include "app/replay/GameTimeClock.h"
#include "app/window/GameWindow.h"
#include "app/window/WindowedGame.h"
#include "game/setup/GameTypes.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/Resources.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/runtime/RandomSource.h"
#include "platform/runtime/Runtime.h"
#include "platform/services/AdMediation.h"
#include "platform/services/StartupHooks.h"
#include "platform/services/TestAdOverlay.h"
#include "tests/support/TempDirectory.h"

namespace {
using Platform::Services::AdMediation;
using Platform::Services::StartupHooks;
using Platform::Services::StartupPhase;
}  // namespace

// A new player's first area, with the world ad pickup whose size boost the
// bot takes for the props too big for it, and the interstitial that follows
// the win: each page is watched until its countdown has run out (a rewarded
// ad closed earlier earns nothing), then closed by its control, and the area
// is won.
TEST(BotInTheWindow, WatchesEachAdPageToItsEndClosesItAndWinsTheArea) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::unique_ptr<Brezzo::GameWindow> window;
    try {
        window = std::make_unique<Brezzo::GameWindow>("test", glm::ivec2(270, 480));
    } catch (const Brezzo::WindowUnavailable& error) {
        GTEST_SKIP() << "no off-screen window here: " << error.what();
    }
    const TestSupport::TempDirectory data("bot-window");
    RegisterGameTypes();
    auto content = std::make_shared<const Platform::ContentLibrary>(std::string(BREZZO_SOURCE_DIR) + "/content");
    Platform::Resources::Mount(content);
    {
        Platform::Runtime runtime(data.Path());
        Platform::RandomSource::Of(runtime).Seed(3);
        Platform::PhysicsWorld::Of(runtime).SetSettings(Platform::PhysicsSettings::LooseProps());
        // Interstitials paced by the game's time: the same play on any machine.
        const Brezzo::Replay::GameTimeClock clock(runtime);
        runtime.SetRealTimeClock(&clock);

        Brezzo::WindowedOptions options;
        options.fixedFrameTime = 1.0f / 60.0f;
        options.stepsPerFrame = 10;  // the bot reads the interface, not the pixels
        Brezzo::WindowedGame game(runtime, *window, options);
        std::string said;
        Brezzo::Bot::AutoPlayer bot(runtime, {1, 60.0, [&](const std::string& line) { said += line + '\n'; }});
        runtime.AddInputSource(bot);

        content->AddScenesToBuild(runtime);
        StartupHooks::Run(StartupPhase::BeforeFirstSceneLoad);
        runtime.LoadScene(0);
        StartupHooks::Run(StartupPhase::AfterFirstSceneLoad);
        int rewards = 0;
        const Platform::Services::HandlerKey counter{&rewards, "count"};
        AdMediation::Instance().Rewarded.OnAdReceivedRewardEvent.Subscribe(
            counter, [&](const std::string&, const Platform::Services::AdReward&, const Platform::Services::AdInfo&) {
                ++rewards;
            });

        // Ten minutes of game time at most: the first area takes a few.
        for (int drawn = 0; drawn < 3600 && !bot.Finished(); ++drawn) game.Frame(1.0 / 60.0);
        // Twenty seconds on: the bot is done, yet closes that page too.
        bool interstitialAfterTheWin = false;
        for (int drawn = 0; drawn < 120; ++drawn) {
            game.Frame(1.0 / 60.0);
            interstitialAfterTheWin |= runtime.FindObjectOfType<Platform::Services::TestAdOverlay>() != nullptr;
        }
        const bool pageLeft = runtime.FindObjectOfType<Platform::Services::TestAdOverlay>() != nullptr;
        AdMediation::Instance().Rewarded.OnAdReceivedRewardEvent.Unsubscribe(counter);
        runtime.RemoveInputSource(bot);

        ASSERT_TRUE(bot.Finished()) << said;
        EXPECT_FALSE(bot.Failure()) << said;
        ASSERT_EQ(bot.Areas().size(), 1u) << said;
        const Brezzo::Bot::AreaRecord& area = bot.Areas().front();
        EXPECT_TRUE(area.won) << said;
        EXPECT_GE(area.rewardedAds, 1) << said;
        EXPECT_EQ(rewards, area.rewardedAds) << "a rewarded ad closed before its end\n" << said;
        EXPECT_TRUE(interstitialAfterTheWin);
        EXPECT_FALSE(pageLeft);
    }
    Platform::Resources::Unmount();
}
