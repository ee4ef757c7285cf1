#include "app/window/detail/StillCasters.h"

#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

using Brezzo::StillCasters;

namespace {
const int crate = 1, van = 2, tornado = 3;  // the casters' identities: their addresses
const int box = 4;                          // a shape they draw

StillCasters::Caster At(const int& id, float x, std::uint64_t version = 1) {
    return {&id, &box, version, glm::translate(glm::mat4(1.0f), glm::vec3(x, 0.0f, 0.0f)), glm::vec3(x, 0.0f, 0.0f),
            1.0f};
}

// Whether the kept picture is drawn again, whole or in part.
bool Repaints(const StillCasters::Plan& plan) { return plan.redraw || !plan.spoiled.empty(); }

const glm::mat4 region(1.0f);

// Runs frames [from, to) with the same casters; returns the last plan.
StillCasters::Plan RunFrames(StillCasters& casters, std::int64_t from, std::int64_t to,
                             const std::vector<StillCasters::Caster>& list) {
    StillCasters::Plan plan;
    for (std::int64_t frame = from; frame < to; ++frame) plan = casters.Update(frame, region, list);
    return plan;
}
}  // namespace

// A town at rest is drawn into the kept picture once, and then no more.
TEST(StillCasters, WhatRestsIsDrawnOnceAndKept) {
    StillCasters casters;
    const std::vector<StillCasters::Caster> town{At(crate, 0), At(van, 5)};
    // New casters are drawn as moving until they have rested.
    const StillCasters::Plan first = casters.Update(0, region, town);
    EXPECT_TRUE(first.redraw);
    EXPECT_TRUE(first.still.empty());
    EXPECT_EQ(first.moving.size(), 2u);
    int redraws = 0;
    for (std::int64_t frame = 1; frame < 200; ++frame) redraws += Repaints(casters.Update(frame, region, town)) ? 1 : 0;
    EXPECT_EQ(redraws, 1);
    const StillCasters::Plan settled = casters.Update(200, region, town);
    EXPECT_FALSE(settled.redraw);
    EXPECT_EQ(settled.still, (std::vector<std::size_t>{0, 1}));
    EXPECT_TRUE(settled.moving.empty());
}

// Whatever changes about a kept caster would leave its old shadow behind:
// the kept picture is drawn again where it stood, and it is drawn as moving.
TEST(StillCasters, AKeptCasterThatChangesSpoilsThePictureWhereItStood) {
    const struct {
        const char* what;
        std::vector<StillCasters::Caster> next;
        bool vanGone;
    } cases[] = {
        {"moved", {At(crate, 0), At(van, 6)}, false},
        {"reshaped", {At(crate, 0), At(van, 5, 2)}, false},
        {"gone", {At(crate, 0)}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StillCasters casters;
        RunFrames(casters, 0, 100, {At(crate, 0), At(van, 5)});
        const StillCasters::Plan plan = casters.Update(100, region, c.next);
        EXPECT_FALSE(plan.redraw);
        ASSERT_EQ(plan.spoiled.size(), 1u);
        EXPECT_EQ(plan.spoiled[0].centre, glm::vec3(5.0f, 0.0f, 0.0f));
        EXPECT_EQ(plan.spoiled[0].reach, 1.0f);
        EXPECT_EQ(plan.still, (std::vector<std::size_t>{0}));
        EXPECT_EQ(plan.moving, c.vanGone ? std::vector<std::size_t>{} : std::vector<std::size_t>{1});
        // Spoiled once: the next frame keeps the picture as it is.
        EXPECT_FALSE(Repaints(casters.Update(101, region, c.next)));
    }
}

// The tornado moves every frame: drawn each frame over the kept town, which
// is not drawn again for it; once it stops it joins the kept picture.
TEST(StillCasters, WhatKeepsMovingIsDrawnEachFrameOverTheKeptPicture) {
    StillCasters casters;
    RunFrames(casters, 0, 100, {At(crate, 0)});
    int redraws = 0;
    for (std::int64_t frame = 100; frame < 200; ++frame) {
        const StillCasters::Plan& plan =
            casters.Update(frame, region, {At(crate, 0), At(tornado, static_cast<float>(frame) * 0.1f)});
        redraws += Repaints(plan) ? 1 : 0;
        EXPECT_EQ(plan.moving, (std::vector<std::size_t>{1})) << frame;
    }
    EXPECT_EQ(redraws, 0);
    const StillCasters::Plan rested = RunFrames(casters, 200, 260, {At(crate, 0), At(tornado, 20.0f)});
    EXPECT_EQ(rested.still, (std::vector<std::size_t>{0, 1}));
    EXPECT_TRUE(rested.moving.empty());
}

// The sun's view moved: everything kept is drawn again at its new place.
TEST(StillCasters, ANewRegionRedrawsTheKeptPicture) {
    StillCasters casters;
    RunFrames(casters, 0, 100, {At(crate, 0)});
    const glm::mat4 moved = glm::translate(region, glm::vec3(4.5f, 0.0f, 0.0f));
    const StillCasters::Plan plan = casters.Update(100, moved, {At(crate, 0)});
    EXPECT_TRUE(plan.redraw);
    EXPECT_EQ(plan.still, (std::vector<std::size_t>{0}));
    EXPECT_FALSE(casters.Update(101, moved, {At(crate, 0)}).redraw);
}

// A car that drives and stops by turns spoils the kept picture at first;
// each time it must rest longer before it is kept again, so soon it stays
// among what moves and the town is no longer drawn again for it.
TEST(StillCasters, ACasterThatMovesAndStopsByTurnsSoonStaysAmongWhatMoves) {
    StillCasters casters;
    std::int64_t frame = 0;
    float x = 0.0f;
    std::vector<int> redrawsPerCycle;
    for (int cycle = 0; cycle < 10; ++cycle) {
        int redraws = 0;
        for (int i = 0; i < 20; ++i, ++frame)
            redraws += Repaints(casters.Update(frame, region, {At(crate, 0), At(van, x += 0.1f)})) ? 1 : 0;
        for (int i = 0; i < 100; ++i, ++frame)
            redraws += Repaints(casters.Update(frame, region, {At(crate, 0), At(van, x)})) ? 1 : 0;
        redrawsPerCycle.push_back(redraws);
    }
    EXPECT_GT(redrawsPerCycle[1], 0);
    EXPECT_EQ(redrawsPerCycle.back(), 0);
    EXPECT_EQ(redrawsPerCycle[8], 0);
}
