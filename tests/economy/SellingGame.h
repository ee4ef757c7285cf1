#pragma once

#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "game/collection/Collectable.h"
#include "game/collection/Money.h"
#include "game/collection/StorageController.h"
#include "game/economy/DropZone.h"
#include "game/player/PlayerController.h"
#include "platform/runtime/Input.h"
#include "platform/runtime/Runtime.h"
#include "tests/support/GameHarness.h"
#include "tests/support/TempDirectory.h"

namespace EconomyTests {

std::filesystem::path GameContent();

// The shipped game on a data folder, as one process runs it: the game scene
// loaded, its first area set up and the tornado switched on. One physics
// step a frame.
class SellingGame {
public:
    static constexpr float frameTime = 0.02f;

    explicit SellingGame(const std::filesystem::path& dataDirectory);

    Platform::Runtime& Runtime() { return _game.Runtime(); }
    const Platform::Runtime& Runtime() const { return _game.Runtime(); }
    Platform::Template& Template(std::string_view path) const { return _game.Template(path); }
    void Step(int frames = 1) { _game.Step(frames, frameTime); }
    void StepSeconds(double seconds);
    double Now() const { return _game.Now(); }

    PlayerController& Player() const { return *PlayerController::instance; }
    StorageController& Storage() const { return *Player()._storageController; }
    DropZone& Zone() const { return dynamic_cast<DropZone&>(*Player()._dropZone); }
    std::uint64_t Money() const { return Player().PlayerMoney(); }
    glm::vec2 Tornado() const;
    glm::vec2 ZoneCentre() const;
    bool InZone() const;

    // The props not yet dropped that the tornado may take now.
    std::vector<Collectable*> TakeableProps() const;
    // Piles in the world, and those ready to be sucked up.
    std::vector<::Money*> Piles() const;
    std::vector<::Money*> ReadyPiles() const;

    // Hands `prop` to the storage as the end of its flight does.
    void Store(Collectable& prop);
    // Puts `count` takeable props into the storage; returns them.
    std::vector<Collectable*> StoreProps(int count);

    // Holds the arrow keys that point at (x, z); lets go when there.
    void SteerTowards(glm::vec2 goal);
    void Release();
    // Drives until `done` or `seconds` have passed; true when done.
    template <class Done>
    bool DriveTo(glm::vec2 goal, Done done, double seconds = 20.0) {
        const double until = Now() + seconds;
        while (!done()) {
            if (Now() > until) {
                Release();
                return false;
            }
            SteerTowards(goal);
            Step();
        }
        Release();
        return true;
    }
    bool DriveIntoZone() {
        return DriveTo(ZoneCentre(), [this] { return glm::distance(Tornado(), ZoneCentre()) < 0.6f; });
    }

private:
    void Hold(Platform::Key key, bool down);

    TestSupport::GameHarness _game;
    bool _held[4] = {false, false, false, false};
};

// A fresh data folder and a game on it for each test.
class SellingTest : public ::testing::Test {
protected:
    SellingTest() : game(std::make_unique<SellingGame>(data.Path())) {}

    TestSupport::TempDirectory data{"selling"};
    std::unique_ptr<SellingGame> game;
};

}  // namespace EconomyTests
