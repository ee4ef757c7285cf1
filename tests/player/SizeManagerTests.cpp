/*
 * Checks which prop classes a size level may take, and how the current size is made from a stored
 * level plus temporary boosts. The class rule is a static function, tested on plain numbers. The
 * other tests put a size manager on a bare object, give it a level variable that the fixture owns,
 * write that variable and read CurrentSize back. StepSeconds moves time forward so that boosts can
 * run out.
 */
#include <filesystem>
#include <limits>

#include <gtest/gtest.h>

#include "game/player/PlayerSizeManager.h"
#include "tests/player/PlayerFixture.h"

using namespace Platform;
using PlayerTests::Variable;

namespace {

class SizeManagerTest : public PlayerTests::RuntimeTest {
protected:
    SizeManagerTest() {
        sizeManager = &runtime.CreateObject("Tornado").AddComponent<PlayerSizeManager>();
        // Member initialisers run before this body, so sizeLevel already holds its variable. The
        // fixture keeps ownership and hands over a plain pointer.
        sizeManager->sizeUpgradeOnCurrentLevel = sizeLevel.get();
    }

    std::unique_ptr<Nolvo::Cref::CrefINT> sizeLevel = Variable<Nolvo::Cref::CrefINT>("sizeLevel");
    PlayerSizeManager* sizeManager = nullptr;
};

}  // namespace

TEST(SizeRule, SmallAlwaysMediumFromOneBigFromFour) {
    struct Case {
        int level;
        bool small, medium, big, unclassed;
    };
    // The rows sit on both sides of each limit: class 1 opens at level 0, class 2 at 1 and class 3
    // at 4, while class 0 passes even at -1.
    const Case cases[] = {
        {-1, false, false, false, true}, {0, true, false, false, true}, {1, true, true, false, true},
        {2, true, true, false, true},    {3, true, true, false, true},  {4, true, true, true, true},
        {15, true, true, true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlayerSizeManager::CanTake(c.level, 1), c.small) << "small at level " << c.level;
        EXPECT_EQ(PlayerSizeManager::CanTake(c.level, 2), c.medium) << "medium at level " << c.level;
        EXPECT_EQ(PlayerSizeManager::CanTake(c.level, 3), c.big) << "big at level " << c.level;
        EXPECT_EQ(PlayerSizeManager::CanTake(c.level, 0), c.unclassed) << "class 0 at level " << c.level;
    }
    EXPECT_TRUE(PlayerSizeManager::CanTake(std::numeric_limits<std::int32_t>::max(), 3)) << "no overflow";
    EXPECT_FALSE(PlayerSizeManager::CanTake(4, std::numeric_limits<std::int32_t>::max())) << "no overflow";
}

TEST_F(SizeManagerTest, InitSetsTheInstanceAndReloadsTheLevel) {
    sizeLevel->SetValue(2);
    sizeLevel->SaveValue();
    // With the value in memory back at 0, the 2 read below can only come from the save that Init
    // loads.
    sizeLevel->SetValue(0);
    sizeManager->Init();
    EXPECT_EQ(PlayerSizeManager::instance.Get(), sizeManager);
    EXPECT_EQ(sizeManager->CurrentSize(), 2);
}

TEST_F(SizeManagerTest, SizeBoostsStackAndEachEndsAfterThirtySeconds) {
    sizeLevel->SetValue(3);
    sizeManager->SetRewardedSize();
    EXPECT_EQ(sizeManager->CurrentSize(), 4) << "a boost at level 3 allows big props";
    EXPECT_TRUE(PlayerSizeManager::CanTake(sizeManager->CurrentSize(), 3));
    EXPECT_FALSE(std::filesystem::exists(sizeLevel->SaveFilePath())) << "a boost never reaches the save file";
    StepSeconds(10.0);
    sizeManager->SetRewardedSize();
    EXPECT_EQ(sizeManager->CurrentSize(), 5);
    // 10 + 19.9 puts the first boost at 29.9 s, still counted, and the next 0.2 s takes it past
    // 30. The second began at 10 s, so it still holds at 39.9 s and is gone at 40.1 s.
    StepSeconds(19.9);
    EXPECT_EQ(sizeManager->CurrentSize(), 5);
    StepSeconds(0.2);
    EXPECT_EQ(sizeManager->CurrentSize(), 4) << "the first boost ends at 30 s";
    StepSeconds(9.8);
    EXPECT_EQ(sizeManager->CurrentSize(), 4);
    StepSeconds(0.2);
    EXPECT_EQ(sizeManager->CurrentSize(), 3) << "the second at 40 s";
}
