/*
 * Starts the game's own content from the logo scene and checks the state play begins in. One test
 * looks at which area's player is awake and then moves it by keyboard. The other writes unusable
 * upgrade levels into a temporary save directory, starts the game on it, and compares storage
 * capacity, speed and the notices given. Both run 200 steps before they look up the player through
 * its static instance.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/collection/StorageController.h"
#include "game/level/BrezzoLevelManager.h"
#include "game/level/BrezzoSubLevelManager.h"
#include "game/player/JoystickHandler.h"
#include "game/player/PlayerController.h"
#include "game/setup/GameTypes.h"
#include "platform/physics/RigidBody.h"
#include "platform/runtime/DataProblems.h"
#include "platform/ui/Canvas.h"
#include "tests/player/PlayerFixture.h"
#include "tests/support/GameHarness.h"

using namespace Platform;

// The game's own content from the logo on: the sub-level in play wakes its
// player; the passive clone of the next area keeps its own asleep.
TEST(GameSetUp, TheAreaInPlayWakesItsPlayerAndTheNextAreaKeepsItsAsleep) {
    TestSupport::GameHarness game;
    Runtime& runtime = game.Runtime();
    game.LoadScene("Logo");
    game.Step(200);
    ASSERT_EQ(runtime.ActiveScene().Name(), "Game");
    ASSERT_TRUE(BrezzoLevelManager::instance);
    BrezzoSubLevelManager* inPlay = BrezzoLevelManager::instance->activeSubLevel.Get();
    ASSERT_NE(inPlay, nullptr);

    PlayerController* player = PlayerController::instance.Get();
    ASSERT_NE(player, nullptr);
    // Two controllers exist at this point, so the static instance has to be shown to belong to the
    // area in play and not to the clone.
    EXPECT_EQ(player, inPlay->playerController.Get());
    EXPECT_TRUE(player->GetSceneObject().ActiveInHierarchy());
    EXPECT_TRUE(player->GetTransform().IsChildOf(inPlay->GetTransform()));
    EXPECT_TRUE(player->_joystickHandler->joystickCanvas->IsShown());

    // The true argument asks for inactive objects as well; without the sleeping clone the count
    // could not reach 2.
    const auto players = runtime.FindObjectsOfType<PlayerController>(true);
    ASSERT_EQ(players.size(), 2u) << "the area in play and the passive clone of the next one";
    for (PlayerController* other : players) {
        if (other == player) continue;
        EXPECT_FALSE(other->GetSceneObject().ActiveInHierarchy()) << "the clone's player sleeps";
    }

    // The keyboard drives the stick too: right arrow held for a second.
    RigidBody& body = *player->_joystickHandler->rb;
    const glm::vec3 from = body.GetTransform().Position();
    // No key-up follows, so the key counts as held for all 50 steps. 50 steps of 0.02 make one
    // second, which lets the distance moved be compared directly with a speed.
    runtime.GetInput().Queue({InputEvent::Kind::KeyDown, Key::Right});
    for (int i = 0; i < 50; ++i) runtime.Step(0.02f);
    const glm::vec3 moved = body.GetTransform().Position() - from;
    EXPECT_NEAR(moved.x, player->_joystickHandler->MaxSpeed(), 0.15f) << "one second at the base speed";
    EXPECT_NEAR(moved.z, 0.0f, 1e-3f);
    EXPECT_NEAR(moved.y, 0.0f, 1e-3f) << "the tornado neither falls nor climbs";
}

// Upgrade levels that a save may hold but play cannot use (an edited or
// damaged file: a level only grows from 0) are played within 0 and 1000, and
// each such file is named once, past the filtered log. The saves themselves
// are left as they are.
TEST(GameSetUp, SavedUpgradeLevelsPlayCannotUseArePlayedWithinRangeAndNamed) {
    RegisterGameTypes();
    const char* const upgrades[] = {"speedUpgrade", "sizeUpgrade", "capacityUpgrade"};
    const struct {
        std::int32_t saved;
        std::int32_t played;
    } cases[] = {{2147483647, 1000}, {-7, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved);
        // A new directory for each case keeps one case's saves from the next. It is declared
        // before both runtimes that use its path, so it is destroyed after them.
        PlayerTests::TempDirectory data;
        {
            // This runtime exists only to write the saves; the inner block ends it before the
            // harness starts its own on the same directory.
            Runtime writer(data.Path());
            for (const char* id : upgrades) {
                Nolvo::Cref::CrefINT level;
                level.Id = id;
                level.SetValue(c.saved);
                level.SaveValue();
            }
        }
        TestSupport::GameHarness game(TestSupport::GameContent(), data.Path());
        Runtime& runtime = game.Runtime();
        std::vector<std::string> notices;
        // Set before the scene loads, so that notices raised during start-up are caught too. Each
        // line arrives as a view and is copied into a string to outlast the call.
        DataProblems::Of(runtime).SetSink([&notices](std::string_view line) { notices.emplace_back(line); });
        game.LoadScene("Logo");
        game.Step(200);
        PlayerController* player = PlayerController::instance.Get();
        ASSERT_NE(player, nullptr);

        const StorageController& storage = *player->_storageController;
        // A saved 2147483647 must give the base plus 1000 levels' worth, and a saved -7 exactly
        // the base.
        EXPECT_EQ(storage.GetCurrentMaximumCapacity(),
                  storage.baseMaxStorage + c.played * storage.capacityAdditiveByPerLevel);
        runtime.GetInput().Queue({InputEvent::Kind::KeyDown, Key::Right});
        runtime.Step(0.02f);
        runtime.Step(0.02f);
        const JoystickHandler& joystick = *player->_joystickHandler;
        // Each level adds 0.2, so 1000 levels add 200 and level 0 adds nothing. MaxSpeed must
        // therefore be the speed without the upgrade.
        EXPECT_NEAR(glm::length(joystick.rb->Velocity()), joystick.MaxSpeed() + 0.2f * static_cast<float>(c.played),
                    1e-3f);
        runtime.GetInput().Queue({InputEvent::Kind::KeyUp, Key::Right});

        for (const char* id : upgrades) {
            const std::string file = (data.Path() / "Cref" / (std::string(id) + ".sav")).string();
            const std::string named = "the save file '" + file + "' holds " + std::to_string(c.saved) + " for '" + id +
                                      "', outside 0 to 1000; the game plays with " + std::to_string(c.played);
            // The whole line has to match, wording and path included, and a count of 1 fails on a
            // repeated notice as well as on a lacking one.
            EXPECT_EQ(std::count(notices.begin(), notices.end(), named), 1) << id;
        }
        // A fresh object loads the level again while the game is still running, so the check sees
        // what is saved and not the limited value in play.
        Nolvo::Cref::CrefINT speed;
        speed.Id = "speedUpgrade";
        speed.LoadValue();
        EXPECT_EQ(speed.Value(), c.saved) << "the save was changed";
    }
}
