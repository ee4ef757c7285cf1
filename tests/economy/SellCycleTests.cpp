#include <cstdint>
#include <numeric>
#include <vector>

#include <gtest/gtest.h>

#include "framework/cref/CrefINT.h"
#include "framework/cref/CrefULONG.h"
#include "game/collection/CollectableManager.h"
#include "game/collection/CollectableRotator.h"
#include "tests/economy/SellingGame.h"

using namespace EconomyTests;

// The whole way from the floor to the money, on the first area as shipped and
// through the joystick's keys only: collect until the storage is full, drive
// to the drop zone, collect the piles, and find the same balance after a
// restart.
TEST_F(SellingTest, ACollectedLoadIsSoldForExactlyItsWorth) {
    const std::uint64_t start = game->Money();
    StorageController& storage = game->Storage();
    std::vector<std::uint64_t> soldFor;

    // Collect: always the nearest prop the tornado may take.
    while (storage.GetCurrentCapacity() < storage.GetCurrentMaximumCapacity() && game->Now() < 240.0) {
        std::vector<Collectable*> props = game->TakeableProps();
        ASSERT_FALSE(props.empty()) << "nothing left to take";
        Collectable* nearest = props[0];
        auto distance = [&](const Collectable* prop) {
            const glm::vec3 at = prop->GetTransform().Position();
            return glm::distance(game->Tornado(), glm::vec2(at.x, at.z));
        };
        for (Collectable* prop : props)
            if (distance(prop) < distance(nearest)) nearest = prop;
        const Platform::Handle<Collectable> target(*nearest);
        const auto& flying = game->Player()._collectableRotator->flyingCollectables;
        const glm::vec3 at = nearest->GetTransform().Position();
        game->DriveTo(
            {at.x, at.z}, [&] { return !target || std::find(flying.begin(), flying.end(), target) != flying.end(); },
            15.0);
        // Wait for the flights under way to end (two seconds each).
        game->StepSeconds(0.2);
        while (!flying.empty() && game->Now() < 240.0) game->Step();
    }
    ASSERT_GE(storage.GetCurrentCapacity(), storage.GetCurrentMaximumCapacity()) << "never filled up";
    for (const auto& prop : storage.obtainedCollectables) soldFor.push_back(prop->SellValue());
    const std::uint64_t worth = std::accumulate(soldFor.begin(), soldFor.end(), std::uint64_t{0});
    ASSERT_GT(worth, 0u);
    const int dropped = static_cast<int>(soldFor.size());
    const int droppedBefore = CollectableManager::instance->progressBarStep->Value();

    // Sell: in the zone until the storage is empty and every pile is out.
    ASSERT_TRUE(game->DriveIntoZone()) << "the full tornado never reached the drop zone";
    while ((!storage.obtainedCollectables.empty() || game->Piles().size() < soldFor.size()) && game->Now() < 300.0)
        game->Step();
    game->StepSeconds(0.6);
    ASSERT_EQ(game->Piles().size(), soldFor.size()) << "exactly one pile per prop";
    std::vector<std::uint64_t> piles;
    for (const Money* pile : game->Piles()) piles.push_back(pile->value);
    std::sort(piles.begin(), piles.end());
    std::sort(soldFor.begin(), soldFor.end());
    EXPECT_EQ(piles, soldFor) << "each worth its prop's sell value";
    EXPECT_EQ(CollectableManager::instance->progressBarStep->Value(), droppedBefore + dropped);
    EXPECT_EQ(game->Money(), start) << "nothing is credited before the piles are collected";

    // Collect the piles once the tornado is on again.
    game->StepSeconds(1.2);
    while (!game->Piles().empty() && game->Now() < 400.0) {
        // A pile not yet on its way to the tornado.
        const auto& flying = game->Player()._collectableRotator->flyingMoney;
        Money* next = nullptr;
        for (Money* pile : game->ReadyPiles())
            if (std::find(flying.begin(), flying.end(), Platform::Handle<Collectable>(*pile)) == flying.end())
                next = pile;
        if (!next) {
            game->Step();
            continue;
        }
        const glm::vec3 at = next->GetTransform().Position();
        const Platform::Handle<Money> pile(*next);
        game->DriveTo(
            {at.x, at.z},
            [&] {
                return !pile ||
                       std::find(flying.begin(), flying.end(), Platform::Handle<Collectable>(*pile)) != flying.end();
            },
            10.0);
    }
    game->StepSeconds(1.6);
    ASSERT_TRUE(game->Piles().empty()) << game->Piles().size() << " piles never collected";
    EXPECT_EQ(game->Money(), start + worth);

    // The saved balance is what the next run starts with.
    game.reset();
    game = std::make_unique<SellingGame>(data.Path());
    EXPECT_EQ(game->Money(), start + worth);
}
