#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "framework/cref/CrefBOOL.h"
#include "framework/cref/CrefEvent.h"
#include "framework/cref/CrefINT.h"
#include "framework/cref/CrefULONG.h"
#include "game/level/BrezzoLevelManager.h"
#include "game/level/BrezzoSubLevelManager.h"
#include "game/player/PlayerController.h"
#include "platform/runtime/DebugKeys.h"
#include "platform/runtime/Input.h"
#include "tests/cref/CrefFixture.h"
#include "tests/level/GameRun.h"

using Nolvo::Cref::CrefBOOL;
using Nolvo::Cref::CrefEvent;
using Nolvo::Cref::CrefINT;
using namespace LevelTests;

namespace {

struct Counter {
    int raised = 0;
    void Raise() { ++raised; }
};

// The themes fixture: "Park" (owned, three sub-levels) and "Beach" (40
// diamonds, two sub-levels).
class Themes : public ::testing::Test {
protected:
    // Starts a run with the given counters saved beforehand.
    void Start(int active = 0, int parkCounter = 0, int beachCounter = 0) {
        {
            GameRun earlier(Fixture("themes"), data.Path());
            for (auto [path, value] : {std::pair{"Cref/ActiveThemeIndex", active},
                                       {"Cref/ParkThemeLevelIndex", parkCounter},
                                       {"Cref/BeachThemeLevelIndex", beachCounter}}) {
                earlier.Asset<CrefINT>(path).SetValue(value);
                earlier.Asset<CrefINT>(path).SaveValue();
            }
        }
        run = std::make_unique<GameRun>(Fixture("themes"), data.Path());
        run->Asset<CrefEvent>("Cref/BZ_postLevelAwake").AddEvent({postLevelAwake, &Counter::Raise});
        run->LoadScene("Game");
        run->Step();
        ASSERT_TRUE(BrezzoLevelManager::instance);
    }

    BrezzoLevelManager& Level() { return *BrezzoLevelManager::instance; }
    CrefINT& Int(const char* path) { return run->Asset<CrefINT>(path); }
    std::string InPlay() {
        BrezzoSubLevelManager* subLevel = Level().activeSubLevel.Get();
        return subLevel ? subLevel->Name() : "(none)";
    }
    // The passive clone under the sub-level in play's anchor.
    std::string NextInSight() {
        BrezzoSubLevelManager* subLevel = Level().activeSubLevel.Get();
        if (!subLevel || subLevel->nextLevelToSpawn->ChildCount() != 1) return "(none)";
        return subLevel->nextLevelToSpawn->GetChild(0).GetSceneObject().Name();
    }

    LogCapture log;
    TempDirectory data;
    std::unique_ptr<GameRun> run;
    Counter postLevelAwake;
};

}  // namespace

TEST_F(Themes, TheCounterPicksTheSubLevelInACycleAndTheNextOneIsInSight) {
    Start(0, 5);
    EXPECT_EQ(InPlay(), "Park2");
    EXPECT_EQ(Level().GetNextSubLevel()->ResourcePath(), "park/Park0");
    EXPECT_EQ(NextInSight(), "Park0");
    EXPECT_EQ(Level().activeSubLevel->nextLevelToSeenable->ResourcePath(), "park/Park0");
    EXPECT_EQ(postLevelAwake.raised, 1);
    // The sub-level in play is set up; its passive neighbour is not.
    EXPECT_EQ(BrezzoSubLevelManager::instance.Get(), Level().activeSubLevel.Get());
    EXPECT_EQ(run->Runtime().FindObjectsOfType<BrezzoSubLevelManager>().size(), 2u);
    // The level clone sits under nothing; the sub-level under the level.
    EXPECT_EQ(Level().GetTransform().Parent(), nullptr);
    EXPECT_EQ(Level().activeSubLevel->GetTransform().Parent(), &Level().GetTransform());
}

TEST_F(Themes, AWinAdvancesBothCountersSavesAndReplacesTheAreaAtTheEndOfTheFrame) {
    Start(0, 1, 1);
    ASSERT_EQ(InPlay(), "Park1");
    BrezzoSubLevelManager* won = Level().activeSubLevel.Get();
    Platform::Handle<BrezzoSubLevelManager> wonHandle(won);
    // Listeners of the post-level event find the new sub-level set up.
    struct SetUpProbe {
        std::vector<std::string> seen;
        void Read() { seen.push_back(BrezzoSubLevelManager::instance ? BrezzoSubLevelManager::instance->Name() : ""); }
    } probe;
    run->Asset<CrefEvent>("Cref/BZ_postLevelAwake").AddEvent({probe, &SetUpProbe::Read});

    Level().WinEvent();
    EXPECT_EQ(probe.seen, std::vector<std::string>{"Park2"});
    EXPECT_EQ(Int("Cref/BrezzoLevelIndex").Value(), 1);
    EXPECT_EQ(Int("Cref/ParkThemeLevelIndex").Value(), 2);
    EXPECT_EQ(Int("Cref/BeachThemeLevelIndex").Value(), 1);
    EXPECT_EQ(InPlay(), "Park2");
    EXPECT_EQ(NextInSight(), "Park0");
    EXPECT_EQ(postLevelAwake.raised, 2);
    EXPECT_EQ(SavedInt("BrezzoLevelIndex"), 1);
    EXPECT_EQ(SavedInt("ParkThemeLevelIndex"), 2);
    EXPECT_EQ(SavedInt("BeachThemeLevelIndex"), 1);
    // The won area stays until the frame ends.
    EXPECT_TRUE(wonHandle);
    run->Step();
    EXPECT_FALSE(wonHandle);
    EXPECT_EQ(run->Runtime().FindObjectsOfType<BrezzoSubLevelManager>().size(), 2u);
}

TEST_F(Themes, SwitchingThemesResumesEachWhereItWasLeft) {
    Start(0, 4, 0);
    ASSERT_EQ(InPlay(), "Park1");
    run->Asset<CrefBOOL>("Cref/BeachIsThemeActive").SetValue(true);  // bought earlier

    Level().SelectTheme(1);
    EXPECT_EQ(InPlay(), "Beach0");
    EXPECT_EQ(NextInSight(), "Beach1");
    Level().WinEvent();
    EXPECT_EQ(InPlay(), "Beach1");
    Level().SelectTheme(0);
    EXPECT_EQ(InPlay(), "Park1");
    EXPECT_EQ(Int("Cref/ParkThemeLevelIndex").Value(), 4);
    EXPECT_EQ(Int("Cref/BeachThemeLevelIndex").Value(), 1);
    EXPECT_EQ(SavedInt("ActiveThemeIndex"), 0);
}

TEST_F(Themes, SelectingAThemeNotOwnedMarksItOwnedAndARestartResumesTheSameSubLevel) {
    Start();
    EXPECT_FALSE(Level().IsThemeActive(1));
    EXPECT_EQ(Level().GetThemePrice(1), 40u);
    EXPECT_TRUE(Level().IsThemeActiveIsSameWithUI(0));

    // One diamond short: refused, nothing changes and nothing is saved.
    auto& diamonds = run->Asset<Nolvo::Cref::CrefULONG>("Cref/playerDiamondCount");
    diamonds.SetValue(39);
    Level().SelectTheme(1);
    EXPECT_FALSE(Level().IsThemeActive(1));
    EXPECT_EQ(Int("Cref/ActiveThemeIndex").Value(), 0);
    EXPECT_EQ(InPlay(), "Park0");
    EXPECT_EQ(SavedBool("BeachIsThemeActive"), std::nullopt);
    EXPECT_EQ(diamonds.Value(), 39u);

    diamonds.SetValue(40);
    Level().SelectTheme(1);
    EXPECT_TRUE(Level().IsThemeActive(1));
    EXPECT_TRUE(Level().IsThemeActiveIsSameWithUI(1));
    Level().WinEvent();
    ASSERT_EQ(InPlay(), "Beach1");
    EXPECT_EQ(SavedBool("BeachIsThemeActive"), true);

    run.reset();
    run = std::make_unique<GameRun>(Fixture("themes"), data.Path());
    run->LoadScene("Game");
    run->Step();
    EXPECT_EQ(InPlay(), "Beach1");
    EXPECT_EQ(Int("Cref/ActiveThemeIndex").Value(), 1);
    EXPECT_TRUE(Level().IsThemeActive(1));
    EXPECT_EQ(Int("Cref/BrezzoLevelIndex").Value(), 1);
}

// A is a steering key in a player's run: the win panel only answers it
// where the debug keys are on.
TEST_F(Themes, TheKeyARaisesTheWinPanelEventOncePerPressOnlyWithTheDebugKeys) {
    Start();
    Platform::ScriptedInput keys;
    run->Runtime().AddInputSource(keys);
    Counter winPanel;
    run->Asset<CrefEvent>("Cref/BZ_showWinPanel").AddEvent({winPanel, &Counter::Raise});
    const auto pressTwice = [&] {
        const std::int64_t frame = run->Runtime().GetTime().FrameCount();
        keys.KeyDown(frame, Platform::Key::A);
        keys.KeyUp(frame + 3, Platform::Key::A);
        keys.KeyDown(frame + 5, Platform::Key::A);
        keys.KeyUp(frame + 6, Platform::Key::A);
        run->Step(8);
    };
    pressTwice();
    EXPECT_EQ(winPanel.raised, 0) << "a player's run";
    Platform::DebugKeys::Of(run->Runtime()).SetEnabled(true);
    pressTwice();
    EXPECT_EQ(winPanel.raised, 2);
    run->Runtime().RemoveInputSource(keys);
}

// A save from a build with more themes: the first theme is played and the
// saved choice stays until the player picks or wins again.
TEST_F(Themes, ASavedActiveThemeOutsideTheListPlaysTheFirstTheme) {
    Start(7, 1, 0);
    EXPECT_EQ(InPlay(), "Park1");
    EXPECT_EQ(Int("Cref/ActiveThemeIndex").Value(), 0);
    EXPECT_EQ(SavedInt("ActiveThemeIndex"), 7);
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_NE(log.warnings[0].find("ActiveThemeIndex.sav' holds 7 for 'ActiveThemeIndex', outside the themes 0 to"),
              std::string::npos)
        << log.warnings[0];
    // The publisher SDK is not booted here: the level's banner request gets
    // only the ads manager's refusal.
    for (const std::string& line : log.others) EXPECT_EQ(line, "[VIMSY] Ads Manager is NOT initialized!");
}

TEST_F(Themes, IndexesOutsideTheThemesChangeNothing) {
    Start();
    Level().SelectTheme(2);
    Level().SelectTheme(-1);
    Level().ChangeThemeBasedOnInput(5);
    EXPECT_FALSE(Level().IsThemeActive(2));
    EXPECT_EQ(Level().GetThemePrice(-1), 0u);
    EXPECT_EQ(Int("Cref/ActiveThemeIndex").Value(), 0);
    EXPECT_EQ(InPlay(), "Park0");
    EXPECT_EQ(postLevelAwake.raised, 1);
}

// The counters are 32-bit and wrap at the top of their range; the cycle
// still picks a sub-level of the theme: INT_MIN counts as 1 of 3, like the
// 2147483647 it follows.
TEST_F(Themes, AWinAtTheTopOfTheCountersWrapsAndStaysInTheCycle) {
    constexpr int largest = std::numeric_limits<std::int32_t>::max();
    constexpr int smallest = std::numeric_limits<std::int32_t>::min();
    Start(0, largest, 0);
    ASSERT_EQ(InPlay(), "Park1");
    EXPECT_EQ(NextInSight(), "Park1");
    Int("Cref/BrezzoLevelIndex").SetValue(largest);

    Level().WinEvent();
    EXPECT_EQ(Int("Cref/BrezzoLevelIndex").Value(), smallest);
    EXPECT_EQ(Int("Cref/ParkThemeLevelIndex").Value(), smallest);
    EXPECT_EQ(InPlay(), "Park1");
    EXPECT_EQ(SavedInt("ParkThemeLevelIndex"), smallest);
    Level().WinEvent();
    EXPECT_EQ(InPlay(), "Park2");
}

// The player takes a theme's price from the diamonds, and saves them, the
// first time the theme is selected; selecting an owned theme takes nothing.
TEST_F(Themes, BuyingAThemeTakesItsPriceOnceThroughThePlayer) {
    Start();
    Nolvo::Cref::CrefULONG& diamonds = run->Asset<Nolvo::Cref::CrefULONG>("Cref/playerDiamondCount");
    auto& player = run->Runtime().CreateObject("Player").AddComponent<PlayerController>();
    player.playerDiamond = &diamonds;
    PlayerController::instance = &player;
    diamonds.SetValue(100);

    const std::vector<std::pair<int, std::uint64_t>> selections = {{1, 60}, {0, 60}, {1, 60}};
    for (const auto& [theme, left] : selections) {
        Level().SelectTheme(theme);
        EXPECT_EQ(diamonds.Value(), left) << "after selecting theme " << theme;
    }
    EXPECT_TRUE(Level().IsThemeActive(1));
    Nolvo::Cref::CrefULONG saved;
    saved.Id = diamonds.Id;
    saved.LoadValue();
    EXPECT_EQ(saved.Value(), 60u);
}
