/*
 * Clones the player template into the test runtime and collects pointers to its parts, so that
 * tests can drive and inspect them directly. Construction doesn't call the player's Init; a test
 * does that through WakeAndInit when it wants a running player.
 */
#include "tests/player/TornadoFixture.h"

#include <stdexcept>

#include "platform/content/Instantiate.h"
#include "platform/render/RigCamera.h"

namespace PlayerTests {

TornadoTest::TornadoTest() : RuntimeTest(TestSupport::GameContent()) {
    Platform::Instantiate(Game().Template("player/Tornado"));

    player = runtime.FindObjectOfType<PlayerController>(true);
    // The pointers below are all reached through the player, so a template without one stops here
    // and not at a null dereference.
    if (!player) throw std::runtime_error("the template has no PlayerController");
    Platform::SceneObject& object = player->GetSceneObject();
    joystick = object.GetComponent<JoystickHandler>();
    sizeManager = object.GetComponent<PlayerSizeManager>();
    suction = object.GetComponent<CollectableRotator>();
    // Order matters from here on: funnel is read through motion, and road through arrow.
    motion = player->_tornadoMotion.Get();
    body = joystick->rb.Get();
    storage = player->_storageController.Get();
    arrow = player->arrowRoot.Get();
    road = arrow->arrowRoadImage.Get();
    funnel = motion->tornadoMeshRenderers.at(0).Get();
    follow = player->gameCam->GetFollowBody();
    cloud = player->cloudParentTransform.Get();
    meshRoot = player->meshRoot.Get();
    money = player->playerMoney.Get();
    diamonds = player->playerDiamond.Get();
    sizeLevel = player->sizeUpgrade.Get();
    capacityLevel = player->capacityUpgradeCref.Get();
    speedLevel = joystick->speedUpgrade.Get();
    levelSizeCounter = sizeManager->sizeUpgradeOnCurrentLevel.Get();
}

void TornadoTest::WakeAndInit() {
    player->GetSceneObject().SetActive(true);
    player->Init();
}

// Gives the first match when several objects share the name. It returns a reference and so can't
// report a miss with null; it throws.
Platform::Transform& TornadoTest::Named(std::string_view name) {
    for (Platform::Transform* found : runtime.FindObjectsOfType<Platform::Transform>(true))
        if (found->Name() == name) return *found;
    throw std::invalid_argument("no object named " + std::string(name));
}

}  // namespace PlayerTests
