#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "framework/cref/CrefINT.h"
#include "framework/cref/CrefULONG.h"
#include "game/collection/Collectable.h"
#include "game/collection/CollectableManager.h"
#include "game/collection/CollectableRotator.h"
#include "game/collection/MaxUICanvasHandler.h"
#include "game/collection/PlayerProgressBar.h"
#include "game/collection/StorageController.h"
#include "game/player/ArrowRoot.h"
#include "game/player/JoystickHandler.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerSizeManager.h"
#include "platform/content/ContentLibrary.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Mesh.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Image.h"
#include "tests/support/TempDirectory.h"
#include "tests/support/Variables.h"

namespace CollectionTests {

using TestSupport::TempDirectory;
using TestSupport::Variable;

// One prop as the level data makes it: a box with a body, standing on the
// ground.
struct PropSpec {
    int sizeIndex = 1;
    glm::vec3 position{0.0f};
};

// A runtime with physics, one physics step (0.02 s) per frame, the whole
// tornado as the level data wires it (controller, joystick, size, visuals,
// arrow, suction, trigger, storage with its display) and an area of props
// under a registry. Nothing is set up until SetUp... is called, as in the
// game, where the sub-level does it.
class CollectionTest : public ::testing::Test {
protected:
    static constexpr float frameTime = 0.02f;
    // Storage: 4 vertices, 10 + 5 per capacity level.
    static constexpr int baseMaxStorage = 10;
    static constexpr int capacityPerLevel = 5;
    // The trigger's radius around the tornado, at the tornado's feet.
    static constexpr float triggerRadius = 3.0f;
    static constexpr float coreHeight = 3.0f;

    CollectionTest();
    ~CollectionTest() override;

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) runtime.Step(frameTime);
    }
    void StepSeconds(double seconds) { Step(static_cast<int>(seconds / frameTime + 0.5)); }
    void Hold(Platform::Key key, bool down);

    // The area: a registry with these props as its children, woken (so the
    // props are frozen) but not yet set up.
    CollectableManager& BuildArea(const std::vector<PropSpec>& props);
    Collectable& AddProp(Platform::Transform& parent, const PropSpec& spec);
    // The tornado, at `position` (its feet).
    void BuildTornado(const glm::vec3& position = {0, 0, 0});
    // What the sub-level does: the registry's Init, then the player's.
    void SetUpLevel();

    // The tornado stands still: joystick released and body at rest.
    glm::vec3 TornadoPosition() const { return playerBody->GetTransform().Position(); }
    int StoredCount() const { return static_cast<int>(storage->obtainedCollectables.size()); }

    TempDirectory saves;
    Platform::Runtime runtime;
    std::unique_ptr<Platform::ContentLibrary> library;

    std::unique_ptr<Nolvo::Cref::CrefULONG> money = Variable<Nolvo::Cref::CrefULONG>("playerMoney");
    std::unique_ptr<Nolvo::Cref::CrefULONG> diamonds = Variable<Nolvo::Cref::CrefULONG>("playerDiamond");
    std::unique_ptr<Nolvo::Cref::CrefINT> sizeUpgrade = Variable<Nolvo::Cref::CrefINT>("sizeUpgrade");
    std::unique_ptr<Nolvo::Cref::CrefINT> sizeOnLevel = Variable<Nolvo::Cref::CrefINT>("sizeOnLevel");
    std::unique_ptr<Nolvo::Cref::CrefINT> capacityLevel = Variable<Nolvo::Cref::CrefINT>("capacityLevel");
    std::unique_ptr<Nolvo::Cref::CrefINT> speedLevel = Variable<Nolvo::Cref::CrefINT>("speedLevel");
    std::unique_ptr<Nolvo::Cref::CrefINT> progressStep = Variable<Nolvo::Cref::CrefINT>("progressBarStep");
    std::unique_ptr<Platform::Mesh> storageMesh = std::make_unique<Platform::Mesh>();

    CollectableManager* area = nullptr;
    std::vector<Collectable*> props;

    PlayerController* player = nullptr;
    Platform::RigidBody* playerBody = nullptr;
    JoystickHandler* joystick = nullptr;
    PlayerSizeManager* sizeManager = nullptr;
    CollectableRotator* rotator = nullptr;
    StorageController* storage = nullptr;
    MaxUICanvasHandler* display = nullptr;
    PlayerProgressBar* bar = nullptr;
    Platform::Image* barImage = nullptr;
    Platform::Transform* sign = nullptr;
    Platform::Transform* meshRoot = nullptr;
    Platform::Transform* core = nullptr;
};

}  // namespace CollectionTests
