#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "framework/core/FlowTrace.h"
#include "framework/core/GameManager.h"
#include "framework/cref/CrefINT.h"
#include "framework/cref/CrefULONG.h"
#include "game/collection/Collectable.h"
#include "game/collection/CollectableManager.h"
#include "game/level/BrezzoLevelManager.h"
#include "game/level/BrezzoSubLevelManager.h"
#include "game/levelend/LevelEndManager.h"
#include "game/player/PlayerController.h"
#include "platform/runtime/Input.h"
#include "platform/ui/FloatingJoystick.h"
#include "tests/level/GameRun.h"

using Nolvo::Core::FlowTrace;
using namespace LevelTests;

namespace {

constexpr float frameTime = 1.0f / 60.0f;

// Runs the game's own content from the logo scene until the game scene's
// level is set up, with the flow trace collected.
class GameContent : public ::testing::Test {
protected:
    void Start() {
        run.reset();
        run = std::make_unique<GameRun>(LevelTests::GameContent(), data.Path());
        trace.clear();
        run->Runtime().GetService<FlowTrace>().SetSink([this](std::string_view line) { trace.emplace_back(line); });
        run->LoadScene("Logo");
        run->Step(200, frameTime);
        ASSERT_EQ(run->Runtime().ActiveScene().Name(), "Game");
        ASSERT_TRUE(BrezzoLevelManager::instance);
    }
    std::string InPlay() {
        BrezzoSubLevelManager* subLevel = BrezzoLevelManager::instance->activeSubLevel.Get();
        return subLevel ? subLevel->Name() : "(none)";
    }

    TempDirectory data;
    std::unique_ptr<GameRun> run;
    std::vector<std::string> trace;
};

}  // namespace

TEST_F(GameContent, TheLogoHandsOverToTheGameSceneAfterThreeSecondsOfFrameTime) {
    run = std::make_unique<GameRun>(LevelTests::GameContent(), data.Path());
    run->LoadScene("Logo");
    while (run->Runtime().GetTime().TimeSinceStart() < 2.95) run->Step(1, frameTime);
    EXPECT_EQ(run->Runtime().ActiveScene().Name(), "Logo");
    run->Step(6, frameTime);
    EXPECT_EQ(run->Runtime().ActiveScene().Name(), "Game");
    EXPECT_EQ(run->Runtime().ActiveScene().BuildIndex(), 1);
}

TEST_F(GameContent, AFreshStartPlaysTheFirstSubLevelOfTheOwnedThemeAndTracesEachStep) {
    Start();
    EXPECT_EQ(InPlay(), "City1");
    EXPECT_EQ(Nolvo::Core::GameManager::Cam.Get(), Platform::Camera::Main());
    EXPECT_NE(Nolvo::Core::GameManager::CineBrain(), nullptr);
    const std::vector<std::string> expected = {
        "scene loaded: \"Logo\" (build position 0)",
        "scene loaded: \"Game\" (build position 1)",
        "level cloned: \"levels/BrezzoLevel\" (level index 0, random level index 0)",
        "sub-level in play: \"sublevels/city/City1\" (theme 0, counter 0, sub-level 0 of 5, won 0)",
        "sub-level set up: collectable registry, level end, player, next area \"sublevels/city/City2\", world ad "
        "pickups, upgrade manager",
    };
    EXPECT_EQ(trace, expected);
}

TEST_F(GameContent, ARestartOnTheSameDataResumesTheSameSubLevelOfTheSameTheme) {
    Start();
    BrezzoLevelManager::instance->WinEvent();
    EXPECT_EQ(InPlay(), "City2");
    // The shop offers the desert only once it is affordable: 150 diamonds.
    Nolvo::Cref::CrefULONG& diamonds = run->Asset<Nolvo::Cref::CrefULONG>("Cref/playerDiamondCount");
    diamonds.SetValue(200);
    BrezzoLevelManager::instance->SelectTheme(1);
    EXPECT_EQ(InPlay(), "Desert1");
    EXPECT_EQ(diamonds.Value(), 50u);
    ASSERT_TRUE(PlayerController::instance);
    PlayerController::instance->AddMoney(1234);
    BrezzoLevelManager::instance->WinEvent();
    EXPECT_EQ(InPlay(), "Desert2");
    run->Step(1, frameTime);

    Start();
    EXPECT_EQ(InPlay(), "Desert2");
    EXPECT_EQ(run->Asset<Nolvo::Cref::CrefINT>("Cref/ActiveThemeIndex").Value(), 1);
    EXPECT_EQ(run->Asset<Nolvo::Cref::CrefINT>("Cref/BrezzoLevelIndex").Value(), 2);
    EXPECT_TRUE(BrezzoLevelManager::instance->IsThemeActive(1));
    // The balances the player saved are back before the level is set up.
    EXPECT_EQ(run->Asset<Nolvo::Cref::CrefULONG>("Cref/playerDiamondCount").Value(), 50u) << "the price stays paid";
    EXPECT_EQ(run->Asset<Nolvo::Cref::CrefULONG>("Cref/playerMoneyCount").Value(), 1234u);
    EXPECT_EQ(trace.end()[-2],
              "sub-level in play: \"sublevels/desert/Desert2\" (theme 1, counter 1, sub-level 1 of 5, won 2)");
    // Back to the first theme: it resumes after its one win.
    BrezzoLevelManager::instance->SelectTheme(0);
    EXPECT_EQ(InPlay(), "City2");
}

// Every area the game ships sets up its managers in one order: the registry
// and the level end before the player that uses them, the next area's
// preview, the world ad pickups, and last the prices, which decide what the
// registered props are worth.
TEST_F(GameContent, EveryAreaSetsUpItsManagersInOrder) {
    Start();
    // Enough for every theme the shop sells.
    run->Asset<Nolvo::Cref::CrefULONG>("Cref/playerDiamondCount").SetValue(1000);
    const struct {
        int theme;
        const char* area;
        const char* next;
    } areas[] = {
        {0, "city/City1", "city/City2"},         {0, "city/City2", "city/City3"},
        {0, "city/City3", "city/City4"},         {0, "city/City4", "city/City5"},
        {0, "city/City5", "city/City1"},         {1, "desert/Desert1", "desert/Desert2"},
        {1, "desert/Desert2", "desert/Desert3"}, {1, "desert/Desert3", "desert/Desert4"},
        {1, "desert/Desert4", "desert/Desert5"}, {1, "desert/Desert5", "desert/Desert1"},
        {2, "beach/Beach1", "beach/Beach2"},     {2, "beach/Beach2", "beach/Beach3"},
        {2, "beach/Beach3", "beach/Beach4"},     {2, "beach/Beach4", "beach/Beach5"},
        {2, "beach/Beach5", "beach/Beach1"},     {3, "snow/Snow1", "snow/Snow2"},
        {3, "snow/Snow2", "snow/Snow3"},         {3, "snow/Snow3", "snow/Snow4"},
        {3, "snow/Snow4", "snow/Snow5"},         {3, "snow/Snow5", "snow/Snow1"},
    };
    for (const auto& [theme, area, next] : areas) {
        SCOPED_TRACE(area);
        if (!BrezzoLevelManager::instance->IsThemeActiveIsSameWithUI(theme))
            BrezzoLevelManager::instance->SelectTheme(theme);
        ASSERT_EQ(InPlay(), std::string(area).substr(std::string(area).find('/') + 1));
        ASSERT_GE(trace.size(), 2u);
        EXPECT_EQ(trace.back(), "sub-level set up: collectable registry, level end, player, next area \"sublevels/" +
                                    std::string(next) + "\", world ad pickups, upgrade manager");
        BrezzoLevelManager::instance->WinEvent();
    }
}

// Switching theme mid-area leaves the area's drops behind: the new area
// counts its own from 0, saved as such, and its letters come out at its own
// goal, not after what is left of it once the old drops are counted in.
TEST_F(GameContent, AThemeSwitchedMidAreaCountsTheNewAreasDropsFromNought) {
    Start();
    auto& count = run->Asset<Nolvo::Cref::CrefINT>("Cref/progressBarStep");
    auto drop = [](int props) {
        CollectableManager& registry = *CollectableManager::instance;
        for (int i = 0; i < props; ++i) registry.RemoveCollectable(*registry.Collectables().front());
    };
    auto lettersOut = [] { return LevelEndManager::instance->letterParent->GetSceneObject().ActiveSelf(); };
    drop(20);
    ASSERT_EQ(count.Value(), 20);
    run->Asset<Nolvo::Cref::CrefULONG>("Cref/playerDiamondCount").SetValue(200);
    BrezzoLevelManager::instance->SelectTheme(1);
    ASSERT_EQ(InPlay(), "Desert1");
    run->Step(1, frameTime);
    EXPECT_EQ(count.Value(), 0);
    count.SetValue(7);
    count.LoadValue();
    EXPECT_EQ(count.Value(), 0) << "saved as 0";

    const int goal = CollectableManager::instance->EndLevelConditionAmount();
    drop(goal - 1);
    EXPECT_EQ(count.Value(), goal - 1);
    EXPECT_FALSE(lettersOut()) << "one drop short of the new area's goal";
    drop(1);
    EXPECT_TRUE(lettersOut());
}

namespace {
// Whether the start screen's hint `name` (a child of the joystick's area) shows.
bool HintShown(Platform::Runtime& runtime, std::string_view name) {
    for (Platform::FloatingJoystick* joystick : runtime.FindObjectsOfType<Platform::FloatingJoystick>())
        for (Platform::Transform* child : joystick->GetTransform().Children())
            if (child->GetSceneObject().Name() == name) return child->GetSceneObject().ActiveSelf();
    ADD_FAILURE() << "no " << name << " under the joystick";
    return false;
}
}  // namespace

// The start screen says how to steer until the tornado first moves, by any
// means: a tap in place takes only "tap to start" away, a key both.
TEST_F(GameContent, TheStartScreensHintsGoAsThePlayerFirstMoves) {
    const struct {
        const char* what;
        bool tap;
    } cases[] = {{"a tap, then a key", true}, {"a key alone", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Start();
        Platform::Runtime& runtime = run->Runtime();
        ASSERT_TRUE(HintShown(runtime, "TapToStart"));
        ASSERT_TRUE(HintShown(runtime, "SteerHint"));
        Platform::ScriptedInput input;
        runtime.AddInputSource(input);
        if (c.tap) {
            const std::int64_t frame = runtime.GetTime().FrameCount();
            input.PointerDown(frame, {540.0f, 600.0f});
            input.PointerUp(frame + 1, {540.0f, 600.0f});
            run->Step(3, frameTime);
            EXPECT_FALSE(HintShown(runtime, "TapToStart"));
            EXPECT_TRUE(HintShown(runtime, "SteerHint")) << "a tap in place does not steer";
        }
        const std::int64_t frame = runtime.GetTime().FrameCount();
        input.KeyDown(frame, Platform::Key::D);
        input.KeyUp(frame + 2, Platform::Key::D);
        run->Step(4, frameTime);
        EXPECT_FALSE(HintShown(runtime, "TapToStart"));
        EXPECT_FALSE(HintShown(runtime, "SteerHint"));
        runtime.RemoveInputSource(input);
    }
}
