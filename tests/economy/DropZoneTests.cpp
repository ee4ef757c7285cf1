/*
 * Checks how props in the storage become money piles in the drop zone, and how the zone's grid,
 * gears and floor behave meanwhile. The selling tests share one path: props are stored, the
 * tornado is driven into the zone, frames are stepped until a condition holds, and the piles are
 * compared with what was noted beforehand. That order matters, because a prop is gone once its
 * pile is made and can no longer be asked for its worth.
 */
#include <algorithm>
#include <map>
#include <set>

#include <gtest/gtest.h>

#include "game/collection/CollectableRotator.h"
#include "game/economy/UIManager.h"
#include "platform/physics/Collider.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Image.h"
#include "tests/economy/SellingGame.h"

using namespace EconomyTests;

// The drop zone of the first area, played through the joystick's keys: the
// storage is filled by hand (as the suction's flights end), the tornado
// drives into the zone and out again.

namespace {

// Which prop each pile came from cannot be read off the pile; its value can.
std::multiset<std::uint64_t> Values(const std::vector<Money*>& piles) {
    // Equal values stay separate entries, so a missing or doubled pile shows even when two props
    // are worth the same, while the order of the piles plays no part.
    std::multiset<std::uint64_t> values;
    for (const Money* pile : piles) values.insert(pile->value);
    return values;
}

}  // namespace

// Catches the moment when some props have been handed over and others are still stored, then
// checks that the first group is paid for in full and the second is left alone.
TEST_F(SellingTest, AnObjectHandedOverAsThePlayerLeavesStillYieldsItsPile) {
    const std::vector<Collectable*> stored = game->StoreProps(8);
    // Noted while all the props exist; later the pointers in this map serve only as keys.
    std::map<Collectable*, std::uint64_t> worth;
    for (Collectable* prop : stored) worth[prop] = prop->SellValue();
    ASSERT_GT(worth[stored[0]], 0u) << "the area's set-up gave the props their worth";

    // Back the way it came as soon as the first prop is on its way in.
    const glm::vec2 away = game->Tornado();
    ASSERT_TRUE(game->DriveTo(game->ZoneCentre(), [&] { return game->Storage().obtainedCollectables.size() < 8; }));
    double left = -1.0;
    std::map<Collectable*, double> handedOver;
    ASSERT_TRUE(game->DriveTo(away, [&] {
        // A recorded prop is skipped before it is dereferenced, since its object may be destroyed
        // by then. A prop counts as handed over at the first check that no longer finds it in the
        // storage.
        for (Collectable* prop : stored)
            if (!handedOver.count(prop) &&
                std::find(game->Storage().obtainedCollectables.begin(), game->Storage().obtainedCollectables.end(),
                          Platform::Handle<Collectable>(*prop)) == game->Storage().obtainedCollectables.end())
                handedOver[prop] = game->Now();
        if (left < 0.0 && !game->InZone()) left = game->Now();
        return left >= 0.0;
    }));
    const std::size_t kept = game->Storage().obtainedCollectables.size();
    ASSERT_GT(kept, 0u) << "the tornado left before the storage was empty";
    ASSERT_LT(kept, 8u);
    // Relies on at least one recorded handover, which a kept count below 8 stands for; max_element
    // on an empty map would give end(), which must not be dereferenced.
    const double lastHandover = std::max_element(handedOver.begin(), handedOver.end(), [](auto& a, auto& b) {
                                    return a.second < b.second;
                                })->second;
    // A prop needs 0.55 s to fly in. Handed over at 10.0 s it lands at 10.55 s, so a tornado that
    // left at 10.4 s did so with the prop still in the air.
    EXPECT_GT(lastHandover + 0.55, left) << "a prop was still flying in when the tornado left";
    EXPECT_FALSE(game->Storage().releaseCorRef) << "leaving stops the release";

    // One second outlasts the 0.55 s flight, so the last pile is out, and it also gives a release
    // that had wrongly gone on time to take another prop.
    game->StepSeconds(1.0);
    EXPECT_EQ(game->Storage().obtainedCollectables.size(), kept) << "the rest stays in the storage";
    std::multiset<std::uint64_t> expected;
    for (const auto& [prop, when] : handedOver) expected.insert(worth[prop]);
    EXPECT_EQ(Values(game->Piles()), expected) << "one pile per prop handed over, worth its sell value";
}

TEST_F(SellingTest, APileComesOutTheMomentItsPropHasFlownIn) {
    game->StoreProps(1);
    Collectable* prop = game->Storage().obtainedCollectables.front().Get();
    // The handle turns false when the object is destroyed, so the prop's end can be observed
    // without touching a dead pointer.
    const Platform::Handle<Collectable> handle(*prop);
    const std::uint64_t worth = prop->SellValue();
    ASSERT_TRUE(game->DriveTo(game->ZoneCentre(), [&] { return game->Storage().obtainedCollectables.empty(); }));
    game->Release();
    const double handedOver = game->Now();
    // The one-second limit ends the loop if no pile ever appears; the timing check below then
    // fails instead of the test hanging.
    while (game->Piles().empty() && game->Now() - handedOver < 1.0) {
        EXPECT_TRUE(handle) << "the prop is gone only when its pile is made";
        game->Step();
    }
    // Jump 0.45 s, slide 0.1 s: in the frame that ends at 0.55 s, or the next.
    EXPECT_NEAR(game->Now() - handedOver, 0.55, SellingGame::frameTime + 1e-6);
    EXPECT_FALSE(handle);
    ASSERT_EQ(game->Piles().size(), 1u);
    EXPECT_EQ(game->Piles()[0]->value, worth);
    EXPECT_TRUE(game->ReadyPiles().empty()) << "not takeable while it flies to its slot";
    game->StepSeconds(0.55);
    EXPECT_EQ(game->ReadyPiles().size(), 1u) << "takeable once it has landed";
}

TEST_F(SellingTest, PilesFillTheGridLowestSlotFirstAndAGapIsRefilledBeforeItGrows) {
    DropZone& zone = game->Zone();
    // Six slots fill a layer, so the seventh pile has to open a second one. Slot 4 is 4 % 3 = 1
    // along x and 4 / 3 = 1 line back, giving (1, 1, -1); slot 6 starts layer 1, half a unit
    // higher at y = 1.5.
    zone.row = 3;
    zone.column = 2;
    zone.spacing = 1.0f;
    zone.height = 0.5f;
    // Slot k of a 3 by 2 grid: along +x, then lines towards -z, then layers.
    const std::vector<glm::vec3> slots = {{0, 1, 0},  {1, 1, 0},  {2, 1, 0},   {0, 1, -1},
                                          {1, 1, -1}, {2, 1, -1}, {0, 1.5f, 0}};
    for (std::size_t k = 0; k < slots.size(); ++k)
        EXPECT_EQ(zone.SlotPosition(static_cast<int>(k)), slots[k]) << "slot " << k;

    game->StoreProps(7);
    ASSERT_TRUE(game->DriveIntoZone());
    game->Release();
    while (game->ReadyPiles().size() < 7 && game->Now() < 60.0) game->Step();
    game->StepSeconds(1.0);
    ASSERT_EQ(zone._moneyList.size(), 7u);
    Platform::Transform& grid = zone.moneyZoneTransform->GetTransform();
    for (std::size_t k = 0; k < 7; ++k) {
        ASSERT_TRUE(zone._moneyList[k]);
        // Positions are compared relative to the grid's parent transform, so the result does not
        // depend on where the zone stands in the area.
        Platform::Transform& pile = zone._moneyList[k]->GetTransform();
        EXPECT_EQ(pile.Parent(), &grid);
        EXPECT_LT(glm::distance(pile.LocalPosition(), slots[k]), 1e-4f) << "slot " << k;
    }

    // The tornado takes the pile in slot 2: the next pile lands there.
    Money& taken = *zone._moneyList[2];
    // Stands in for a finished suction flight: the pile is listed as flying and then handed to the
    // storage. The zone gets a frame to notice before its slot is checked.
    game->Player()._collectableRotator->flyingMoney.emplace_back(&taken);
    game->Storage().AddCollectable(taken);
    game->Step();
    // The slot is emptied, not erased: the later piles keep their indices, and with them their
    // places in the grid.
    EXPECT_FALSE(zone._moneyList[2]);
    game->StoreProps(1);
    game->Step(2);
    game->StepSeconds(1.5);
    ASSERT_EQ(zone._moneyList.size(), 7u) << "the gap is filled before the grid grows";
    ASSERT_TRUE(zone._moneyList[2]);
    EXPECT_LT(glm::distance(zone._moneyList[2]->GetTransform().LocalPosition(), slots[2]), 1e-4f);
}

// Guards the rule of one pile per prop: a value of zero must not be taken for "nothing to pay
// out".
TEST_F(SellingTest, APropWorthNothingStillMakesAPileWorthNothing) {
    Collectable& prop = *game->StoreProps(1)[0];
    prop.SetSellValue(0);
    ASSERT_TRUE(game->DriveIntoZone());
    game->StepSeconds(1.5);
    ASSERT_EQ(game->Piles().size(), 1u);
    EXPECT_EQ(game->Piles()[0]->value, 0u);
}

// Follows the gear lock through three stages: locked before any sale, open while piles are made,
// and locked again a fixed time after the storage ran empty.
TEST_F(SellingTest, TheGearsTurnFromTheFirstPileUntilTheLockAfterTheStorageIsEmpty) {
    DropZone& zone = game->Zone();
    Platform::Transform& gears = *zone.gears;
    const glm::quat still = gears.LocalRotation();
    game->StepSeconds(1.0);
    EXPECT_TRUE(zone.gearLock);
    EXPECT_EQ(gears.LocalRotation(), still) << "a zone that made no pile never turns its gears";

    game->StoreProps(3);
    double emptied = -1.0;
    ASSERT_TRUE(game->DriveTo(game->ZoneCentre(), [&] {
        // Both conditions are needed, as the list can already be empty while the release coroutine
        // is still running.
        if (game->Storage().obtainedCollectables.empty() && !game->Storage().releaseCorRef) emptied = game->Now();
        return emptied >= 0.0;
    }));
    // From the first pile on they turn, past the last pile, until 0.65 s
    // after the storage was found empty.
    while (game->Now() < emptied + 0.62) {
        const glm::quat before = gears.LocalRotation();
        // Read before the step, so a frame is checked only if a pile already existed when it
        // began; the frame that makes the first pile is left out.
        const bool making = !game->Piles().empty();
        game->Step();
        if (!making) continue;
        ASSERT_FALSE(zone.gearLock) << "at " << game->Now() - emptied << " s";
        EXPECT_NE(gears.LocalRotation(), before);
    }
    EXPECT_EQ(game->Piles().size(), 3u);
    // The loop stops at 0.62 s or just after, still short of the lock at 0.65 s; another 0.06 s
    // brings the time to at least 0.68 s, past it.
    game->StepSeconds(0.06);
    EXPECT_TRUE(zone.gearLock);
    const glm::quat locked = gears.LocalRotation();
    game->StepSeconds(0.5);
    EXPECT_EQ(gears.LocalRotation(), locked);
}

TEST_F(SellingTest, TheFloorTurnsWhileNobodyStandsOnIt) {
    Platform::Transform& floor = game->Zone().dropZoneImage->GetTransform();
    glm::quat before = floor.LocalRotation();
    game->Step();
    EXPECT_NE(floor.LocalRotation(), before);
    ASSERT_TRUE(game->DriveIntoZone());
    // These frames pass before the reading is taken, so the half second compared below begins with
    // the player already on the floor.
    game->Step(2);
    before = floor.LocalRotation();
    game->StepSeconds(0.5);
    EXPECT_EQ(floor.LocalRotation(), before) << "the player stands on it";
}
