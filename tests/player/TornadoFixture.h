#pragma once

#include <string_view>

#include "framework/cref/CrefINT.h"
#include "framework/cref/CrefULONG.h"
#include "game/collection/CollectableRotator.h"
#include "game/collection/StorageController.h"
#include "game/player/ArrowRoot.h"
#include "game/player/JoystickHandler.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerSizeManager.h"
#include "game/player/TornadoMotion.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/FollowBody.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "tests/player/PlayerFixture.h"

namespace PlayerTests {

// The game's own tornado template, cloned into the game's run on the
// harness, its content library read afresh (so the shared variables start
// from zero, as before the game manager loads them).
class TornadoTest : public RuntimeTest {
protected:
    TornadoTest();

    // What the sub-level does when it sets the player up.
    void WakeAndInit();

    template <class T>
    T& Asset(std::string_view path) {
        return Game().Asset<T>(path);
    }
    Platform::Transform& Named(std::string_view name);

    PlayerController* player = nullptr;
    JoystickHandler* joystick = nullptr;
    PlayerSizeManager* sizeManager = nullptr;
    CollectableRotator* suction = nullptr;
    StorageController* storage = nullptr;
    TornadoMotion* motion = nullptr;
    ArrowRoot* arrow = nullptr;
    Platform::RigidBody* body = nullptr;
    Platform::LineRenderer* road = nullptr;
    Platform::MeshRenderer* funnel = nullptr;
    Platform::FollowBody* follow = nullptr;
    Platform::Transform* cloud = nullptr;
    Platform::Transform* meshRoot = nullptr;
    Nolvo::Cref::CrefULONG* money = nullptr;
    Nolvo::Cref::CrefULONG* diamonds = nullptr;
    Nolvo::Cref::CrefINT* sizeLevel = nullptr;
    Nolvo::Cref::CrefINT* capacityLevel = nullptr;
    Nolvo::Cref::CrefINT* speedLevel = nullptr;
    Nolvo::Cref::CrefINT* levelSizeCounter = nullptr;
};

}  // namespace PlayerTests
