#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "framework/core/GameManager.h"
#include "framework/cref/CrefEvent.h"
#include "framework/cref/CrefINT.h"
#include "tests/cref/CrefFixture.h"
#include "tests/level/GameRun.h"
#include "tests/level/SaveProbeLevel.h"

using Nolvo::Core::GameManager;
using Nolvo::Core::LevelManager;
using Nolvo::Cref::CrefINT;
using namespace LevelTests;

namespace {

// Saves the level indexes as an earlier run would have left them.
void SaveIndexes(const std::filesystem::path& data, std::optional<int> level, std::optional<int> random) {
    GameRun earlier(Fixture("levels"), data);
    if (level) {
        CrefINT& index = earlier.Asset<CrefINT>("Cref/currentLevelIndex");
        index.SetValue(*level);
        index.SaveValue();
    }
    if (random) {
        CrefINT& index = earlier.Asset<CrefINT>("Cref/rndLevelIndex");
        index.SetValue(*random);
        index.SaveValue();
    }
}

std::string LevelInPlay() {
    LevelManager* level = GameManager::activeLevel.Get();
    return level ? level->Name() : "(none)";
}

struct PostStartProbe {
    CrefINT* levelIndex = nullptr;
    std::vector<int> seen;
    void Read() { seen.push_back(levelIndex->Value()); }
};

}  // namespace

TEST(GameStart, ClonesTheSavedLevelAndRaisesThePostStartEventAfterTheSavedValuesAreIn) {
    TempDirectory data;
    SaveIndexes(data.Path(), 1, std::nullopt);
    GameRun run(Fixture("levels"), data.Path());
    CrefINT& levelIndex = run.Asset<CrefINT>("Cref/currentLevelIndex");
    PostStartProbe probe{&levelIndex, {}};
    run.Asset<Nolvo::Cref::CrefEvent>("Cref/PostGameAwake").AddEvent({probe, &PostStartProbe::Read});
    levelIndex.AddEvent({probe, &PostStartProbe::Read});

    run.LoadScene("Game");
    // The registry's Init (the default, 0), then the loader (the saved 1),
    // then the post-start event.
    EXPECT_EQ(probe.seen, (std::vector<int>{0, 1, 1}));
    EXPECT_EQ(GameManager::instance.Get(), run.Runtime().FindObjectOfType<GameManager>());
    EXPECT_EQ(run.Runtime().TargetFrameRate(), 60);
    EXPECT_EQ(LevelInPlay(), "(none)");  // the level comes before the first frame, not at creation

    run.Step();
    EXPECT_EQ(LevelInPlay(), "Level1");
    EXPECT_EQ(LevelManager::instance.Get(), GameManager::activeLevel.Get());
    // The legacy store exists after the first start.
    EXPECT_TRUE(std::filesystem::exists(data.Path() / "NolvoCore.dat"));
}

TEST(GameStart, AdvancingPastTheFixedLevelsDrawsARandomLevelSavedBeforeTheCloneAndTheIndexAfter) {
    TempDirectory data;
    SaveIndexes(data.Path(), 2, 7);
    GameRun run(Fixture("levels"), data.Path());
    run.LoadScene("Game");
    run.Step();
    ASSERT_EQ(LevelInPlay(), "Level2");

    GameManager::instance->LoadNextLevel();
    const int drawn = run.Asset<CrefINT>("Cref/rndLevelIndex").Value();
    ASSERT_TRUE(drawn == 0 || drawn == 1) << drawn;
    EXPECT_EQ(LevelInPlay(), drawn == 0 ? "RandomA" : "RandomB");
    auto* level = dynamic_cast<SaveProbeLevel*>(GameManager::activeLevel.Get());
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->savedRandomIndex, drawn);  // saved before the clone
    EXPECT_EQ(level->savedLevelIndex, 2);       // not yet the new index
    EXPECT_EQ(SavedInt("currentLevelIndex"), 3);
    EXPECT_EQ(run.Asset<CrefINT>("Cref/currentLevelIndex").Value(), 3);
}

TEST(GameStart, ARestartPastTheFixedLevelsReplaysTheSavedDrawWithoutDrawing) {
    TempDirectory data;
    SaveIndexes(data.Path(), 5, 1);
    GameRun run(Fixture("levels"), data.Path());
    run.LoadScene("Game");
    run.Step();
    EXPECT_EQ(LevelInPlay(), "RandomB");

    // LoadCurrentLevel replays it too, and leaves exactly one level clone.
    for (int i = 0; i < 2; ++i) {
        GameManager::instance->LoadCurrentLevel();
        EXPECT_EQ(LevelInPlay(), "RandomB");
        EXPECT_EQ(run.Runtime().FindObjectsOfType<LevelManager>().size(), 1u);
    }
    EXPECT_EQ(run.Asset<CrefINT>("Cref/rndLevelIndex").Value(), 1);
    EXPECT_EQ(SavedInt("rndLevelIndex"), 1);
    EXPECT_EQ(SavedInt("currentLevelIndex"), 5);
}

TEST(GameStart, WithoutRandomLevelsTheDrawsComeFromTheFixedLevels) {
    TempDirectory data;
    SaveIndexes(data.Path(), 2, std::nullopt);
    GameRun run(Fixture("levels"), data.Path());
    run.LoadScene("NoRandom");
    run.Step();
    ASSERT_EQ(GameManager::instance->RandomLevels.size(), 3u);

    for (int advance = 0; advance < 20; ++advance) {
        GameManager::instance->LoadNextLevel();
        const int drawn = run.Asset<CrefINT>("Cref/rndLevelIndex").Value();
        ASSERT_GE(drawn, 0);
        ASSERT_LT(drawn, 3);
        EXPECT_EQ(LevelInPlay(), "Level" + std::to_string(drawn));
    }
    EXPECT_EQ(SavedInt("currentLevelIndex"), 22);
}

TEST(GameStart, WithinTheFixedLevelsAnAdvanceDrawsNothing) {
    TempDirectory data;
    GameRun run(Fixture("levels"), data.Path());
    run.LoadScene("Game");
    run.Step();
    EXPECT_EQ(LevelInPlay(), "Level0");

    GameManager::instance->LoadNextLevel();
    EXPECT_EQ(LevelInPlay(), "Level1");
    EXPECT_EQ(SavedInt("currentLevelIndex"), 1);
    EXPECT_EQ(SavedInt("rndLevelIndex"), std::nullopt);
}

// A save from another build may hold indexes the level data no longer has:
// the game plays a level that exists and keeps what was saved.
TEST(GameStart, SavedIndexesOutsideTheirArraysPlayALevelThatExists) {
    struct Case {
        int level, random;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {5, 9, "RandomB"},   // 9 of 2 random levels: the cycle's 1
        {5, -1, "RandomB"},  // a negative draw counts back from the end
        {-3, 0, "Level0"},   // a negative level index starts again
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", random " + std::to_string(c.random));
        TempDirectory data;
        SaveIndexes(data.Path(), c.level, c.random);
        GameRun run(Fixture("levels"), data.Path());
        LogCapture log;
        run.LoadScene("Game");
        run.Step(3);
        EXPECT_EQ(LevelInPlay(), c.expected);
        EXPECT_EQ(SavedInt("rndLevelIndex"), c.random);
        EXPECT_EQ(SavedInt("currentLevelIndex"), c.level);
        ASSERT_EQ(log.warnings.size(), 1u) << "one warning names the index";
        EXPECT_NE(log.warnings[0].find(std::to_string(c.level < 0 ? c.level : c.random)), std::string::npos)
            << log.warnings[0];
    }
}

// The level index is 32-bit and wraps at the top of its range: an advance
// from the largest index (a save edited or damaged to hold it) lands on a
// negative index, which starts the fixed sequence again.
TEST(GameStart, AnAdvanceFromTheLargestLevelIndexWrapsAndStartsAgain) {
    TempDirectory data;
    SaveIndexes(data.Path(), std::numeric_limits<std::int32_t>::max(), 1);
    GameRun run(Fixture("levels"), data.Path());
    run.LoadScene("Game");
    run.Step();
    ASSERT_EQ(LevelInPlay(), "RandomB");

    GameManager::instance->LoadNextLevel();
    EXPECT_EQ(LevelInPlay(), "Level0");
    EXPECT_EQ(run.Asset<CrefINT>("Cref/currentLevelIndex").Value(), 0);
    EXPECT_EQ(SavedInt("currentLevelIndex"), 0);
    EXPECT_EQ(SavedInt("rndLevelIndex"), 1) << "no draw inside the fixed levels";
}
