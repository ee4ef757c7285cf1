/*
 * Builds by hand the small scene the collection tests run in: a physics runtime, an area of props
 * and a tornado whose components are wired together field by field. The constructor prepares the
 * runtime, BuildArea and BuildTornado create the objects, and SetUpLevel then initialises them, so
 * BuildTornado has to run before SetUpLevel. The fixture owns the upgrade and money variables and
 * lends raw pointers to them, which lets a test change a level while the scene is running.
 */
#include "tests/collection/CollectionFixture.h"

#include "game/collection/CollectionTypes.h"
#include "game/collection/PlayerTrigger.h"
#include "game/player/ArrowRoot.h"
#include "game/player/TornadoMotion.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/FollowBody.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/RigCamera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FloatingJoystick.h"
#include "platform/ui/RectTransform.h"

namespace CollectionTests {

// The runtime is given the path of the save directory, so saves must stay declared before runtime
// in the class: members are initialised in declaration order.
CollectionTest::CollectionTest() : runtime(saves.Path()) {
    RegisterCollectionTypes();
    library = std::make_unique<Platform::ContentLibrary>(std::filesystem::path(BREZZO_SOURCE_DIR) /
                                                         "tests/collection/fixtures/basic");
    runtime.GetInput().Queue({Platform::InputEvent::Kind::ScreenSize, Platform::Key::None, {1000.0f, 2000.0f}});
    // With the physics step equal to the frame time, tests can turn seconds into frames:
    // StepSeconds(1.0) computes about 50.5 and truncates it to 50 steps.
    runtime.SetPhysicsStep(frameTime);
    Platform::PhysicsWorld::Of(runtime);
    // A unit square around the local origin. The parking test compares a stored prop's local
    // position with these corners, to within 0.001.
    storageMesh->SetVertices({{0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}, {-0.5f, 0, -0.5f}});
    runtime.Step(frameTime);
}

// This body runs before the members are destroyed, so the statics are reset while the runtime
// still exists.
CollectionTest::~CollectionTest() {
    // The statics point into this runtime's objects; the next test starts clean.
    PlayerController::instance.Reset();
    PlayerSizeManager::instance.Reset();
    CollectableManager::instance.Reset();
}

// The event is only queued, so a Step has to follow before the game can react. A key reported down
// needs its own call with down = false to be released.
void CollectionTest::Hold(Platform::Key key, bool down) {
    runtime.GetInput().Queue({down ? Platform::InputEvent::Kind::KeyDown : Platform::InputEvent::Kind::KeyUp, key});
}

Collectable& CollectionTest::AddProp(Platform::Transform& parent, const PropSpec& spec) {
    Platform::SceneObject& object = runtime.CreateObject("Prop", &parent);
    // The spec gives the point the prop stands on, while the transform is the centre of a box one
    // unit high. A spec height of 0 puts the centre at 0.5, and the fifth crate of a stack, at
    // height 4, has its centre at 4.5.
    object.GetTransform().SetPosition(spec.position + glm::vec3(0, 0.5f, 0));
    auto& body = object.AddComponent<Platform::RigidBody>();
    auto& box = object.AddComponent<Platform::BoxCollider>();
    box.SetSize({1, 1, 1});
    auto& prop = object.AddComponent<Collectable>();
    prop.rb = &body;
    prop.collider = &box;
    prop.sizeIndex = spec.sizeIndex;
    return prop;
}

CollectableManager& CollectionTest::BuildArea(const std::vector<PropSpec>& specs) {
    // The scope stays open until the return, so the registry and its props are created and wired
    // inside it.
    Platform::Runtime::ConstructionScope scope(runtime);
    Platform::SceneObject& root = runtime.CreateObject("Area");
    area = &root.AddComponent<CollectableManager>();
    area->diamondTemplate = Platform::TemplateRef<Diamond>(library->FindTemplate("Diamond"));
    area->progressBarStep = progressStep.get();
    // Props are appended in the order of the specs, so props[0] is specs[0]. The list is not
    // cleared first: a second call would add to the props of the first.
    for (const PropSpec& spec : specs) props.push_back(&AddProp(root.GetTransform(), spec));
    return *area;
}

void CollectionTest::BuildTornado(const glm::vec3& position) {
    Platform::Runtime::ConstructionScope scope(runtime);

    // The joystick: a full axis is a drag of 100 px, or a held arrow key.
    Platform::SceneObject& canvasObject = runtime.CreateObject("JoystickCanvas");
    auto& canvas = canvasObject.AddComponent<Platform::Canvas>();
    Platform::SceneObject& stickArea = runtime.CreateObject("StickArea", &canvasObject.GetTransform());
    auto& areaRect = stickArea.AddComponent<Platform::RectTransform>();
    areaRect.SetAnchors({0, 0}, {0, 0});
    areaRect.SetPivot({0, 0});
    areaRect.SetSizeDelta({1000, 1000});
    auto& stick = stickArea.AddComponent<Platform::FloatingJoystick>();
    Platform::SceneObject& stickBase = runtime.CreateObject("StickBase", &stickArea.GetTransform());
    auto& baseRect = stickBase.AddComponent<Platform::RectTransform>();
    // Half of this width is the 100 px that make a full axis.
    baseRect.SetSizeDelta({200, 200});
    stickBase.AddComponent<Platform::Image>();
    stick.SetBackground(&baseRect);

    Platform::SceneObject& camera = runtime.CreateObject("GameCam");
    camera.AddComponent<Platform::FollowBody>().SetFollowOffset({0, 10, -10});
    auto& rig = camera.AddComponent<Platform::RigCamera>();

    // The storage trails the tornado as an object of its own.
    Platform::SceneObject& storageObject = runtime.CreateObject("Storage");
    // Four units above the feet, the same height as the Top object below.
    storageObject.GetTransform().SetPosition(position + glm::vec3(0, 4, 0));
    auto& filter = storageObject.AddComponent<Platform::MeshFilter>();
    filter.SetMesh(storageMesh.get());
    storage = &storageObject.AddComponent<StorageController>();

    Platform::SceneObject& displayObject = runtime.CreateObject("MaxUI");
    display = &displayObject.AddComponent<MaxUICanvasHandler>();
    Platform::SceneObject& signObject = runtime.CreateObject("MaxSign", &displayObject.GetTransform());
    signObject.SetActive(false);
    sign = &signObject.GetTransform();
    Platform::SceneObject& barObject = runtime.CreateObject("Bar", &displayObject.GetTransform());
    bar = &barObject.AddComponent<PlayerProgressBar>();
    barImage = &barObject.AddComponent<Platform::Image>();
    // The tests read the stored share from this image: one unit in a storage of 10 fills it to
    // 0.1.
    bar->progressBarImage = barImage;
    display->MaxUIRoot = sign;
    display->bar = bar;

    Platform::SceneObject& playerObject = runtime.CreateObject("Player");
    playerObject.GetTransform().SetPosition(position);
    playerBody = &playerObject.AddComponent<Platform::RigidBody>();
    // The only collider built here for the tornado is a trigger, which cannot hold it up, so
    // gravity would make it sink.
    playerBody->SetUseGravity(false);
    joystick = &playerObject.AddComponent<JoystickHandler>();
    sizeManager = &playerObject.AddComponent<PlayerSizeManager>();
    rotator = &playerObject.AddComponent<CollectableRotator>();
    // Fixed seeds here and for the storage keep their random choices the same from run to run.
    rotator->SeedRandom(7);
    storage->SeedRandom(11);
    auto& motion = playerObject.AddComponent<TornadoMotion>();

    Platform::Transform& playerTransform = playerObject.GetTransform();
    Platform::SceneObject& triggerObject = runtime.CreateObject("Trigger", &playerTransform);
    auto& volume = triggerObject.AddComponent<Platform::SphereCollider>();
    volume.SetIsTrigger(true);
    // The sphere is centred on the feet, as the trigger object has no offset. A prop at (2, 0, 0)
    // starts within the radius of 3, while one at (0, 0, 5) is reached only by driving towards it.
    volume.SetRadius(triggerRadius);
    triggerObject.AddComponent<PlayerTrigger>().collectableRotator = rotator;

    Platform::SceneObject& meshRootObject = runtime.CreateObject("MeshRoot", &playerTransform);
    meshRoot = &meshRootObject.GetTransform();
    Platform::SceneObject& coreObject = runtime.CreateObject("Core", meshRoot);
    coreObject.GetTransform().SetLocalPosition({0, coreHeight, 0});
    core = &coreObject.GetTransform();
    Platform::SceneObject& top = runtime.CreateObject("Top", meshRoot);
    top.GetTransform().SetLocalPosition({0, 4, 0});
    Platform::SceneObject& cloud = runtime.CreateObject("Cloud", &playerTransform);
    Platform::SceneObject& clamper = runtime.CreateObject("Clamper", &playerTransform);

    Platform::SceneObject& arrowObject = runtime.CreateObject("ArrowRoot", &playerTransform);
    auto& arrow = arrowObject.AddComponent<ArrowRoot>();
    Platform::SceneObject& arrowMesh = runtime.CreateObject("Arrow", &arrowObject.GetTransform());
    arrow.arrowTransform = &arrowMesh.GetTransform();
    arrow.arrowImage = &arrowMesh.AddComponent<Platform::Image>();
    Platform::SceneObject& road = runtime.CreateObject("Road", &arrowObject.GetTransform());
    arrow.arrowRoadImage = &road.AddComponent<Platform::LineRenderer>();
    Platform::SceneObject& nextSign = runtime.CreateObject("NextSign", &arrowObject.GetTransform());
    nextSign.SetActive(false);
    arrow.nextSignArrow = &nextSign.GetTransform();
    arrow.lineRendererStartingPos = &arrowObject.GetTransform();

    joystick->joystickCanvas = &canvas;
    joystick->_joystick = &stick;
    joystick->speed = 5.0f;
    joystick->rb = playerBody;
    joystick->speedUpgrade = speedLevel.get();
    sizeManager->sizeUpgradeOnCurrentLevel = sizeOnLevel.get();
    motion.topOfTornado = &top.GetTransform();

    // The target is the core, three units above the feet, and it moves with the player as a
    // descendant of its transform.
    rotator->targetTransform = core;
    rotator->storageController = storage;
    rotator->sizeManager = sizeManager;
    // The size manager reads this same variable, so one SetValue on sizeOnLevel changes the size
    // for both. The player's sizeUpgrade is a separate variable.
    rotator->playerSizeCref = sizeOnLevel.get();

    storage->baseMaxStorage = baseMaxStorage;
    storage->meshFilter = &filter;
    // Shared with the player below. At level 2 the maximum is 10 + 2 x 5 = 20.
    storage->capacityUpgrade = capacityLevel.get();
    storage->capacityAdditiveByPerLevel = capacityPerLevel;
    // Storage and rotator point at each other, so both must exist before either can be fully
    // wired.
    storage->collectableRotator = rotator;
    storage->sizeManager = sizeManager;
    storage->maxUICanvasHandler = display;

    player = &playerObject.AddComponent<PlayerController>();
    player->playerMoney = money.get();
    player->playerDiamond = diamonds.get();
    player->sizeUpgrade = sizeUpgrade.get();
    player->capacityUpgradeCref = capacityLevel.get();
    player->meshRoot = meshRoot;
    player->gameCam = &rig;
    player->_storageController = storage;
    player->_collectableRotator = rotator;
    player->_joystickHandler = joystick;
    player->_playerSizeManager = sizeManager;
    player->arrowRoot = &arrow;
    player->_tornadoMotion = &motion;
    player->cloudParentTransform = &cloud.GetTransform();
    player->CLAMPER = &clamper.GetTransform();
}

void CollectionTest::SetUpLevel() {
    // The area is optional, so a test may build the tornado alone. The player is not checked and
    // must have been built.
    if (area) area->Init();
    player->GetSceneObject().SetActive(true);
    player->Init();
}

}  // namespace CollectionTests
