/*
 * Drives a whole game from the tests: it loads the scene, feeds arrow keys into the input queue,
 * and reads state back through the player, its storage and its drop zone. Steering is a loop of
 * measuring, holding keys and stepping, with the keys held now remembered between calls. Positions
 * on the ground are pairs of world x and z, so the second component of a goal is a z.
 */
#include "tests/economy/SellingGame.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "game/collection/CollectableManager.h"
#include "game/collection/CollectableRotator.h"
#include "game/level/BrezzoLevelManager.h"
#include "game/level/BrezzoSubLevelManager.h"
#include "game/player/JoystickHandler.h"
#include "game/player/PlayerSizeManager.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/runtime/SceneObject.h"

namespace EconomyTests {

std::filesystem::path GameContent() { return TestSupport::GameContent(); }

SellingGame::SellingGame(const std::filesystem::path& dataDirectory) : _game(GameContent(), dataDirectory) {
    Runtime().SetPhysicsStep(frameTime);
    Runtime().GetInput().Queue({Platform::InputEvent::Kind::ScreenSize, Platform::Key::None, {1080.0f, 1920.0f}});
    _game.LoadScene("Game");
    // The level, its area and the player come before the first frames; the
    // tornado switches on a second after the area's set-up.
    StepSeconds(1.2);
    // Player(), Storage() and Zone() dereference without checking, so a failed set-up has to stop
    // here.
    if (!PlayerController::instance || !PlayerController::instance->_dropZone)
        throw std::runtime_error("the first area has no player with a drop zone");
}

// Rounds to the nearest frame: 1.2 s gives 60 frames, 0.05 s gives 3. Plain truncation could lose
// a frame when the quotient falls just short of a whole number.
void SellingGame::StepSeconds(double seconds) { Step(static_cast<int>(seconds / frameTime + 0.5)); }

glm::vec2 SellingGame::Tornado() const {
    const glm::vec3 at = Player()._joystickHandler->rb->GetTransform().Position();
    return {at.x, at.z};
}

glm::vec2 SellingGame::ZoneCentre() const {
    const glm::vec3 at = Zone().GetTransform().Position();
    return {at.x, at.z};
}

// Reads the zone's own flag, not a distance, so it can differ from the 0.6 test that ends
// DriveIntoZone().
bool SellingGame::InZone() const { return Zone().rotationLock; }

std::vector<Collectable*> SellingGame::TakeableProps() const {
    std::vector<Collectable*> props;
    const std::int32_t size = Player()._playerSizeManager->CurrentSize();
    // Keeps the registry's order and skips empty entries before touching them.
    for (const auto& prop : CollectableManager::instance->Collectables())
        if (prop && prop->collider && prop->collider->Enabled() &&
            PlayerSizeManager::CanTake(size, prop->SizeValue()) &&
            std::find(Storage().obtainedCollectables.begin(), Storage().obtainedCollectables.end(), prop) ==
                Storage().obtainedCollectables.end())
            props.push_back(prop.Get());
    return props;
}

std::vector<::Money*> SellingGame::Piles() const { return Runtime().FindObjectsOfType<::Money>(); }

std::vector<::Money*> SellingGame::ReadyPiles() const {
    std::vector<::Money*> ready;
    for (::Money* pile : Piles())
        if (pile->collider && pile->collider->Enabled()) ready.push_back(pile);
    return ready;
}

void SellingGame::Store(Collectable& prop) {
    Player()._collectableRotator->flyingCollectables.emplace_back(&prop);
    Storage().AddCollectable(prop);
}

std::vector<Collectable*> SellingGame::StoreProps(int count) {
    std::vector<Collectable*> stored = TakeableProps();
    // Checked before the first Store(), so a shortage leaves the storage as it was.
    if (static_cast<int>(stored.size()) < count) throw std::runtime_error("not enough takeable props");
    stored.resize(static_cast<std::size_t>(count));
    for (Collectable* prop : stored) Store(*prop);
    return stored;
}

void SellingGame::Hold(Platform::Key key, bool down) {
    // Only the four arrow keys may come here: the offset from Left indexes the four entries of
    // _held.
    const int index = static_cast<int>(key) - static_cast<int>(Platform::Key::Left);
    // Only changes are queued, so SteerTowards() can run every frame without repeating events.
    if (_held[index] == down) return;
    _held[index] = down;
    Runtime().GetInput().Queue({down ? Platform::InputEvent::Kind::KeyDown : Platform::InputEvent::Kind::KeyUp, key});
}

// An offset of (1.0, -0.1) holds Right alone. With both axes inside the band the tornado is at
// most about 0.35 from the goal, within the 0.6 DriveIntoZone() asks for.
void SellingGame::SteerTowards(glm::vec2 goal) {
    const glm::vec2 to = goal - Tornado();
    // A dead band against weaving; diagonals hold two keys.
    const float band = 0.25f;
    Hold(Platform::Key::Right, to.x > band);
    Hold(Platform::Key::Left, to.x < -band);
    Hold(Platform::Key::Up, to.y > band);
    Hold(Platform::Key::Down, to.y < -band);
}

void SellingGame::Release() {
    for (Platform::Key key : {Platform::Key::Left, Platform::Key::Right, Platform::Key::Up, Platform::Key::Down})
        Hold(key, false);
}

}  // namespace EconomyTests
