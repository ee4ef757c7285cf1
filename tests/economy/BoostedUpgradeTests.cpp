#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <ostream>
#include <string>
#include <utility>

#include "framework/cref/CrefINT.h"
#include "game/economy/UpgradeCard.h"
#include "game/economy/UpgradeManager.h"
#include "game/level/BrezzoLevelManager.h"
#include "game/player/PlayerController.h"
#include "tests/economy/EconomyGame.h"

using namespace EconomyTests;

namespace {

// Size and capacity boosts lend levels to the very variables that purchases
// and the level's reset save: the size count of the level and the capacity
// level. What a save holds, and what is left once the boosts are over, must
// be what was bought.
enum class Boosts { None, Size, Capacity, Both };
enum class Happening { AreaEnd, BoostEndsOnTheWinPanel, SizePurchase, CapacityPurchase, ThemeSwitch };

struct Levels {
    std::int32_t sizeCount;
    std::int32_t capacity;
};

struct Case {
    const char* what;
    Boosts boosts;
    Happening happening;
    // Right after it happened, boosts still running where they do.
    Levels during;
    // Saved right after it happened, and both in play and saved once every
    // boost is over.
    Levels bought;
};

// Every case starts from a size count of 1 and a capacity level of 4, so a
// size boost lends 1 and a capacity boost 2.
const Case cases[] = {
    {"no boost, the area ends", Boosts::None, Happening::AreaEnd, {0, 4}, {0, 4}},
    {"no boost, size bought", Boosts::None, Happening::SizePurchase, {2, 4}, {2, 4}},
    {"no boost, capacity bought", Boosts::None, Happening::CapacityPurchase, {1, 5}, {1, 5}},
    {"no boost, another theme", Boosts::None, Happening::ThemeSwitch, {1, 4}, {1, 4}},
    // The old area's tornado goes at the end of the frame that set up the
    // next one, taking its boosts with it.
    {"both boosts, the area ends", Boosts::Both, Happening::AreaEnd, {0, 4}, {0, 4}},
    {"size boost, it ends on the win panel", Boosts::Size, Happening::BoostEndsOnTheWinPanel, {0, 4}, {0, 4}},
    {"size boost, size bought", Boosts::Size, Happening::SizePurchase, {3, 4}, {2, 4}},
    {"capacity boost, capacity bought", Boosts::Capacity, Happening::CapacityPurchase, {1, 7}, {1, 5}},
    {"both boosts, another theme", Boosts::Both, Happening::ThemeSwitch, {1, 4}, {1, 4}},
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

constexpr const char* sizeCountPath = "Cref/Upgrades/sizeUpgradeForCurrentLevel";
constexpr const char* capacityPath = "Cref/Upgrades/capacityUpgrade";

class BoostedUpgrades : public EconomyGame, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        {
            LevelTests::GameRun earlier(LevelTests::GameContent(), data.Path());
            for (auto [path, value] : {std::pair{sizeCountPath, 1}, std::pair{capacityPath, 4}}) {
                earlier.Asset<Nolvo::Cref::CrefINT>(path).SetValue(value);
                earlier.Asset<Nolvo::Cref::CrefINT>(path).SaveValue();
            }
        }
        Start({.money = 1'000'000, .diamonds = 100'000});
    }

    void Boost(Boosts boosts) {
        PlayerController& player = *PlayerController::instance;
        if (boosts == Boosts::Size || boosts == Boosts::Both) player.SetRewardedSize();
        if (boosts == Boosts::Capacity || boosts == Boosts::Both) player.UpdateCapacityWithReward();
    }

    void Make(Happening happening) {
        BrezzoLevelManager& level = *BrezzoLevelManager::instance;
        switch (happening) {
            case Happening::AreaEnd:
                level.ShowWinPanel();
                Seconds(2.0);
                level.WinEvent();
                Frames(1);
                break;
            case Happening::BoostEndsOnTheWinPanel:
                level.ShowWinPanel();
                Seconds(31.0);
                EXPECT_EQ(Int(sizeCountPath), 0) << "the boost's end on the win panel";
                level.WinEvent();
                Frames(1);
                break;
            case Happening::SizePurchase: Card(UpgradeManager::sizeCard).OnPressed(); break;
            case Happening::CapacityPurchase: Card(UpgradeManager::capacityCard).OnPressed(); break;
            case Happening::ThemeSwitch:
                level.SelectTheme(1);
                Frames(1);
                break;
        }
    }

    Levels InPlay() { return {Int(sizeCountPath), Int(capacityPath)}; }
    static Levels Saved() {
        return {SavedInt("sizeUpgradeForCurrentLevel").value_or(-999), SavedInt("capacityUpgrade").value_or(-999)};
    }
};

void ExpectLevels(const Levels& actual, const Levels& expected, const std::string& what) {
    EXPECT_EQ(actual.sizeCount, expected.sizeCount) << what << ": size count";
    EXPECT_EQ(actual.capacity, expected.capacity) << what << ": capacity level";
}

}  // namespace

TEST_P(BoostedUpgrades, SavesHoldWhatWasBoughtAndABoostsEndTakesAwayOnlyWhatItLent) {
    const Case& c = GetParam();
    Boost(c.boosts);
    Seconds(5.0);
    Make(c.happening);
    ExpectLevels(InPlay(), c.during, "in play right after");
    ExpectLevels(Saved(), c.bought, "saved right after");
    if (c.happening == Happening::SizePurchase) {
        EXPECT_EQ(SavedULong("lastSizePrice"), (*Upgrades().calculatedSizePrices)[c.bought.sizeCount])
            << "the next price follows the sizes bought";
    }

    Seconds(31.0);
    ExpectLevels(InPlay(), c.bought, "in play once the boosts are over");
    ExpectLevels(Saved(), c.bought, "saved once the boosts are over");
    Restart();
    ExpectLevels(InPlay(), c.bought, "after a restart");
}

INSTANTIATE_TEST_SUITE_P(Cases, BoostedUpgrades, ::testing::ValuesIn(cases), [](const auto& info) {
    std::string name;
    for (const char* p = info.param.what; *p; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
    return name;
});
