#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/runtime/Handle.h"
#include "platform/runtime/Input.h"
#include "platform/runtime/Transform.h"
#include "tests/level/GameRun.h"

class Collectable;
class LevelEndAcrossManager;
class LevelEndManager;

namespace Nolvo::UI::Leaderboard {
class LeaderboardController;
}

namespace LevelEndTests {

constexpr float frameTime = 1.0f / 60.0f;

// The game's own content run headless from the logo to an area in play, on a
// data folder of its own that survives restarts.
class LevelEndGame : public ::testing::Test {
protected:
    // As the game does, with the game's content mounted as its resources
    // (where the board finds its names).
    void Start();
    void TearDown() override;
    void Step(int frames = 1) { run->Step(frames, frameTime); }
    void StepSeconds(double seconds);
    double Now() const;

    std::string InPlay() const;
    LevelEndManager& Manager() const;
    LevelEndAcrossManager& Across() const;
    Nolvo::UI::Leaderboard::LeaderboardController& Board() const;

    // The collection goal reached the way the drop zone reaches it: one prop
    // after the other leaves the registry, counting towards the goal.
    void ReachGoal();
    // A letter reaches the tornado's storage, as the suction hands it over.
    void Arrives(Collectable& letter);
    bool SegmentShown(std::size_t index) const;
    // Whether the player has lost control for the drive.
    bool Driving() const;

    TestSupport::TempDirectory data;
    std::unique_ptr<LevelTests::GameRun> run;
    // The area's letters and segments as the level data lists them.
    std::vector<Platform::Handle<Collectable>> letters;
    std::vector<Platform::Handle<Platform::Transform>> segments;
};

}  // namespace LevelEndTests
