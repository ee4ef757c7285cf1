/*
 * Runs the real game content from its first scene until play begins, then checks which player is
 * awake and whether a key press moves it. Types are registered and the content loaded without
 * problems before the scenes join the runtime. The later checks build on that one running game, so
 * their order matters.
 */
#include <gtest/gtest.h>

#include "game/level/BrezzoLevelManager.h"
#include "game/level/BrezzoSubLevelManager.h"
#include "game/player/JoystickHandler.h"
#include "game/player/PlayerController.h"
#include "game/setup/GameTypes.h"
#include "platform/content/ContentLibrary.h"
#include "platform/physics/RigidBody.h"
#include "platform/ui/Canvas.h"
#include "tests/player/PlayerFixture.h"
#include "tests/player/TornadoFixture.h"

using namespace Platform;

// The game's own content from the logo on: the sub-level in play wakes its
// player; the passive clone of the next area keeps its own asleep.
TEST(GameSetUp, TheAreaInPlayWakesItsPlayerAndTheNextAreaKeepsItsAsleep) {
    RegisterGameTypes();
    PlayerTests::TempDirectory data;
    ContentLibrary library(PlayerTests::GameContent());
    ASSERT_TRUE(library.Problems().empty()) << library.Problems().front().ToString();
    Runtime runtime(data.Path());
    library.AddScenesToBuild(runtime);
    runtime.LoadScene(0);
    // About 3.3 seconds of frames, within which the first scene must have given way to "Game".
    for (int i = 0; i < 200; ++i) runtime.Step(1.0f / 60.0f);
    ASSERT_EQ(runtime.ActiveScene().Name(), "Game");
    ASSERT_TRUE(BrezzoLevelManager::instance);
    BrezzoSubLevelManager* inPlay = BrezzoLevelManager::instance->activeSubLevel.Get();
    ASSERT_NE(inPlay, nullptr);

    PlayerController* player = PlayerController::instance.Get();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player, inPlay->playerController.Get());
    EXPECT_TRUE(player->GetSceneObject().ActiveInHierarchy());
    EXPECT_TRUE(player->GetTransform().IsChildOf(inPlay->GetTransform()));
    EXPECT_TRUE(player->_joystickHandler->joystickCanvas->IsShown());

    // The argument true brings in inactive objects as well; the sleeping player would otherwise be
    // missing from the count.
    const auto players = runtime.FindObjectsOfType<PlayerController>(true);
    ASSERT_EQ(players.size(), 2u) << "the area in play and the passive clone of the next one";
    for (PlayerController* other : players) {
        if (other == player) continue;
        EXPECT_FALSE(other->GetSceneObject().ActiveInHierarchy()) << "the clone's player sleeps";
    }

    // The keyboard drives the stick too: right arrow held for a second.
    RigidBody& body = *player->_joystickHandler->rb;
    const glm::vec3 from = body.GetTransform().Position();
    // No key release is ever queued, so the key stays down for all 50 steps of 0.02 s. Over that
    // one second the distance covered equals the speed in number, which lets the x check compare
    // it with MaxSpeed directly; the tolerance of 0.15 leaves room for a short start-up.
    runtime.GetInput().Queue({InputEvent::Kind::KeyDown, Key::Right});
    for (int i = 0; i < 50; ++i) runtime.Step(0.02f);
    const glm::vec3 moved = body.GetTransform().Position() - from;
    EXPECT_NEAR(moved.x, player->_joystickHandler->MaxSpeed(), 0.15f) << "one second at the base speed";
    EXPECT_NEAR(moved.z, 0.0f, 1e-3f);
    EXPECT_NEAR(moved.y, 0.0f, 1e-3f) << "the tornado neither falls nor climbs";
}
