#include <cmath>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "framework/effects/ObstacleMover.h"
#include "game/level/BrezzoLevelManager.h"
#include "game/level/BrezzoSubLevelManager.h"
#include "game/player/JoystickHandler.h"
#include "game/player/PlayerController.h"
#include "game/setup/GameTypes.h"
#include "platform/content/ContentLibrary.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "tests/player/PlayerFixture.h"
#include "tests/support/GameHarness.h"

using namespace Platform;

// Every area of the shipped content has a moving obstacle with a solid box;
// in the area the game starts with, the tornado driven at the resting barrier's long side
// stops against it, and goes on once the barrier has slid out of the way.
TEST(MovingObstacle, TheBarrierOfTheAreaStopsTheTornadoUntilItSlidesAway) {
    RegisterGameTypes();
    PlayerTests::TempDirectory data;
    ContentLibrary library(TestSupport::GameContent());
    ASSERT_TRUE(library.Problems().empty()) << library.Problems().front().ToString();
    for (const char* area : {"sublevels/city/City1", "sublevels/city/City2", "sublevels/city/City3",
                             "sublevels/desert/Desert1", "sublevels/desert/Desert2", "sublevels/desert/Desert3"}) {
        std::ifstream file(TestSupport::GameContent() / "templates" / (std::string(area) + ".json"));
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        EXPECT_NE(text.find("\"area/MovingObstacle\""), std::string::npos) << area;
    }

    Runtime runtime(data.Path());
    library.AddScenesToBuild(runtime);
    runtime.LoadScene(0);
    for (int i = 0; i < 200; ++i) runtime.Step(1.0f / 60.0f);
    ASSERT_EQ(runtime.ActiveScene().Name(), "Game");
    BrezzoSubLevelManager* inPlay = BrezzoLevelManager::instance->activeSubLevel.Get();
    ASSERT_NE(inPlay, nullptr);

    ObstacleMover* mover = nullptr;
    for (ObstacleMover* candidate : runtime.FindObjectsOfType<ObstacleMover>())
        if (candidate->GetTransform().IsChildOf(inPlay->GetTransform())) mover = candidate;
    ASSERT_NE(mover, nullptr) << "the area in play has its moving obstacle";
    Transform& barrier = *mover->MovingObstacle;
    const auto* box = barrier.GetSceneObject().GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->IsTrigger());
    const RigidBody* barrierBody = barrier.GetSceneObject().GetComponent<RigidBody>();
    ASSERT_NE(barrierBody, nullptr);
    EXPECT_TRUE(barrierBody->IsKinematic());

    // Still resting at A: the first slide starts 4 s after the area does.
    const glm::vec3 restingAt = barrier.Position();
    ASSERT_EQ(restingAt, mover->Point_A_Pos);
    // The barrier slides along its root's x; its long side faces the root's z.
    const glm::vec3 across = glm::normalize(mover->GetTransform().Rotation() * glm::vec3(0, 0, 1));
    // The arrow keys drive along the world's axes; the areas turn their
    // barriers by quarter turns.
    Key towards = Key::None;
    if (std::abs(across.z) > 0.9999f) towards = across.z > 0 ? Key::Up : Key::Down;
    if (std::abs(across.x) > 0.9999f) towards = across.x > 0 ? Key::Right : Key::Left;
    ASSERT_NE(towards, Key::None) << "the barrier lies square to the world's axes";

    // Put the tornado 4 units in front of the barrier's side and drive at it.
    RigidBody& tornado = *PlayerController::instance->_joystickHandler->rb;
    const glm::vec3 start = restingAt - across * 4.0f;
    tornado.GetTransform().SetPosition({start.x, tornado.GetTransform().Position().y, start.z});
    runtime.GetInput().Queue({InputEvent::Kind::KeyDown, towards});
    for (int i = 0; i < 50; ++i) runtime.Step(0.02f);  // 1 s: 6 units if nothing were in the way

    ASSERT_EQ(barrier.Position(), restingAt) << "the barrier has not moved yet";
    const float travelled = glm::dot(tornado.GetTransform().Position() - start, across);
    // The box's half-depth (1.5) and the tornado's foot (0.7) keep them apart.
    EXPECT_NEAR(travelled, 4.0f - 1.5f - 0.7f, 0.1f) << "stopped at the barrier's side";
    const glm::vec3 offPath = tornado.GetTransform().Position() - start;
    EXPECT_NEAR(glm::length(offPath - glm::dot(offPath, across) * across - glm::vec3(0, offPath.y, 0)), 0.0f, 0.1f);

    // Held on: the barrier slides away after its rest and the tornado goes through.
    for (int i = 0; i < 300; ++i) runtime.Step(0.02f);
    EXPECT_NE(barrier.Position(), restingAt);
    EXPECT_GT(glm::dot(tornado.GetTransform().Position() - start, across), 4.0f + 1.5f);
}
