#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>

#include <gtest/gtest.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "game/collection/Collectable.h"
#include "game/collection/CollectableManager.h"
#include "game/collection/CollectableRotator.h"
#include "game/player/JoystickHandler.h"
#include "game/player/PlayerController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/runtime/Input.h"
#include "tests/support/GameHarness.h"

namespace {

constexpr float frameTime = 0.02f;

// The game's first area as the game plays it: one physics step a frame,
// the tornado switched on.
class FirstArea {
public:
    FirstArea() {
        _game.Runtime().SetPhysicsStep(frameTime);
        _game.Runtime().GetInput().Queue(
            {Platform::InputEvent::Kind::ScreenSize, Platform::Key::None, {1080.0f, 1920.0f}});
        _game.LoadScene("Game");
        Seconds(1.2);
        if (!PlayerController::instance || !CollectableManager::instance)
            throw std::runtime_error("the first area has no player or props");
    }

    void Seconds(double seconds) { _game.Seconds(seconds, frameTime); }
    PlayerController& Player() const { return *PlayerController::instance; }
    Platform::Transform& Tornado() const { return Player()._joystickHandler->rb->GetTransform(); }

    // The prop of a size class nearest the tornado, set down on the ground
    // beside it, clear of the rest of the town.
    Collectable& PropBeside(int sizeClass) const {
        const glm::vec3 tornado = Tornado().Position();
        Collectable* nearest = nullptr;
        float distance = std::numeric_limits<float>::max();
        for (const auto& prop : CollectableManager::instance->Collectables())
            if (prop && prop->SizeValue() == sizeClass && prop->collider && prop->collider->Enabled() &&
                glm::distance(prop->GetTransform().Position(), tornado) < distance) {
                nearest = prop.Get();
                distance = glm::distance(prop->GetTransform().Position(), tornado);
            }
        if (!nearest) throw std::runtime_error("no prop of that size in the first area");
        nearest->GetTransform().SetPosition({tornado.x + 2.0f, nearest->startPos.y, tornado.z});
        return *nearest;
    }

private:
    TestSupport::GameHarness _game;
};

// Degrees between the nearest of a body's axes and the vertical: 0 for a
// box lying on one of its faces.
float TiltFromAFace(const Platform::Transform& transform) {
    const glm::quat rotation = transform.Rotation();
    float upright = 0.0f;
    for (const glm::vec3 axis : {glm::vec3(1, 0, 0), glm::vec3(0, 1, 0), glm::vec3(0, 0, 1)})
        upright = std::max(upright, std::abs((rotation * axis).y));
    return glm::degrees(std::acos(std::min(upright, 1.0f)));
}

}  // namespace

// The flight turns a prop about all its axes while the level data keeps its
// body from turning, so that bumps never tip it over. However the flight
// ends, the prop falls onto a face and rests there with its rotation frozen
// again; before, it stayed as the flight had left it, balanced on the edge
// or the corner it landed on.
TEST(LetGoProps, FallOntoAFaceHoweverTheirFlightEnds) {
    struct Case {
        const char* how;
        int sizeClass;
        std::function<void(FirstArea&)> end;  // a second into the flight
    };
    const Case cases[] = {
        {"turned away on arrival, too big for the tornado", 3, {}},
        {"let go as the tornado switches off", 1, [](FirstArea& area) { area.Player().DisableTornado(); }},
        {"lost far behind the tornado", 1,
         [](FirstArea& area) { area.Tornado().SetPosition(area.Tornado().Position() + glm::vec3(15, 0, 0)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        FirstArea area;
        Collectable& prop = area.PropBeside(c.sizeClass);
        Platform::RigidBody& body = *prop.GetMyRigidbody();
        ASSERT_TRUE(body.FreezeRotation()) << "the level data keeps props upright";
        area.Player()._collectableRotator->AddCollectable(prop);
        if (c.end) {
            area.Seconds(1.0);
            c.end(area);
        }
        area.Seconds(6.0);
        ASSERT_FALSE(body.IsKinematic()) << "stored after all";
        EXPECT_LT(glm::length(body.Velocity()), 0.05f) << "still moving";
        EXPECT_LT(prop.GetTransform().Position().y, prop.startPos.y * 2.5f) << "on the ground, not up in the air";
        EXPECT_LT(TiltFromAFace(prop.GetTransform()), 3.0f) << "not lying on a face";
        EXPECT_TRUE(body.FreezeRotation()) << "bumps would tip it over from now on";
    }
}
