/*
 * Sorts each object handed over at the end of its flight: letters go to the area's end, piles and
 * diamonds to their counters, and the rest into the storage if the size check lets them. Stored
 * props and their recorded costs sit in two lists matched by index, so an entry has to enter and
 * leave both together. The release is a coroutine that takes props from the front and switches the
 * tornado on again once none is left; releaseCorRef marks it as running. LateUpdate hands the
 * current load to the fullness display.
 */
#include "game/collection/StorageController.h"
#include "game/player/UpgradeLevels.h"

#include <algorithm>
#include <cstddef>

#include "framework/cref/CrefINT.h"
#include "game/collection/AreaEnd.h"
#include "game/collection/Collectable.h"
#include "game/collection/CollectableManager.h"
#include "game/collection/CollectableRotator.h"
#include "game/collection/CounterFlights.h"
#include "game/collection/Diamond.h"
#include "game/collection/Letter.h"
#include "game/collection/MaxUICanvasHandler.h"
#include "game/collection/Money.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerSizeManager.h"
#include "platform/audio/Audio.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/runtime/Reach.h"
#include "platform/runtime/SceneObject.h"
#include "platform/tween/TransformTweens.h"

namespace {

// Compares handles, so it removes the entry for this very object and keeps the order of the
// others. An item that isn't in the list changes nothing.
template <class T>
void EraseFirst(std::vector<Platform::Handle<T>>& list, T& item) {
    const auto found = std::find(list.begin(), list.end(), Platform::Handle<T>(item));
    if (found != list.end()) list.erase(found);
}

// How much a stored prop shrinks, and how fast it settles in.
constexpr float storedScale = 0.65f;
constexpr float placeDuration = 0.5f;
constexpr float shrinkDuration = 0.1f;

}  // namespace

// With a base of 20, 5 per level and level 3 this gives 35.
std::int32_t StorageController::GetCurrentMaximumCapacity() const {
    return baseMaxStorage + PlayableUpgradeLevel(*capacityUpgrade) * capacityAdditiveByPerLevel;
}

void StorageController::AddCollectable(Collectable& takenCollectable) {
    // Letters, piles and diamonds return early, so they take no room and never reach the fullness
    // test at the end.
    if (dynamic_cast<Letter*>(&takenCollectable)) {
        if (AreaEnd* goal = Platform::Reach<AreaEnd>::Get()) goal->RemoveLetter(takenCollectable);
        return;
    }
    // Piles and diamonds are credited only when their icon reaches its
    // counter; the flight keeps just where the object was.
    if (auto* money = dynamic_cast<Money*>(&takenCollectable)) {
        Platform::Services::Audio::Instance().PlayEffect(pileSound);
        // The flight has to start before RemoveMoney, as it still reads the position of the pile.
        if (CounterFlights* flights = Platform::Reach<CounterFlights>::Get())
            flights->MoveWorldToUIMoney(money->GetTransform(), money->value);
        collectableRotator->RemoveMoney(*money);
        return;
    }
    if (auto* diamond = dynamic_cast<Diamond*>(&takenCollectable)) {
        if (CounterFlights* flights = Platform::Reach<CounterFlights>::Get())
            flights->MoveWorldToUIDiamonds(diamond->GetTransform(), diamond->value);
        collectableRotator->RemoveDiamond(*diamond);
        return;
    }
    const Platform::Handle<Collectable> taken(takenCollectable);
    // A prop that is already stored is skipped here, so a second arrival can't count its cost
    // twice.
    if (std::find(obtainedCollectables.begin(), obtainedCollectables.end(), taken) == obtainedCollectables.end()) {
        if (!sizeManager->CheckSizeOfCollectable(takenCollectable)) {
            // Too big after all: it stays where the flight left it.
            EraseFirst(collectableRotator->flyingCollectables, takenCollectable);
        } else {
            // Added before the sound is chosen, so the test there sees the new load: at 18 of 20,
            // a prop costing 5 makes 23 and plays fullSound.
            currentCapacityValue += takenCollectable.capacityValue;
            takenCollectable.CloseCollider();
            EraseFirst(collectableRotator->flyingCollectables, takenCollectable);
            obtainedCollectables.push_back(taken);
            _obtainedCosts.push_back(takenCollectable.capacityValue);
            // A kinematic body isn't moved by forces, which would otherwise work against the tween
            // and the parent.
            if (Platform::RigidBody* body = takenCollectable.GetMyRigidbody()) body->SetIsKinematic(true);
            // The parent must be set before the point is picked, because the tween's target is in
            // the storage's own space.
            takenCollectable.GetTransform().SetParent(&GetTransform(), true);
            SelectRandomPointForCollectable(takenCollectable);
            Platform::Services::Audio::Instance().PlayEffect(
                currentCapacityValue >= GetCurrentMaximumCapacity() ? fullSound : pickupSound);
        }
    }
    // Tested after every prop, even one turned away or already stored. It uses >= because the last
    // prop may carry the load past the maximum.
    if (currentCapacityValue >= GetCurrentMaximumCapacity()) {
        PlayerController::instance->DisableTornado();
        PlayerController::instance->ArrowTargetDropZone();
    }
}

void StorageController::SelectRandomPointForCollectable(Collectable& takenCollectable) {
    // The content check refuses a storage without mesh vertices; should one
    // come anyway, the prop stays where it arrived.
    const Platform::Mesh* mesh = meshFilter ? meshFilter->GetMesh() : nullptr;
    if (!mesh || mesh->Vertices().empty()) return;
    const auto& vertices = mesh->Vertices();
    // Both bounds are inclusive, hence the - 1. On an empty list it would wrap round to a huge
    // index, so the return above has to come first.
    std::uniform_int_distribution<std::size_t> pick(0, vertices.size() - 1);
    Platform::Transform& carried = takenCollectable.GetTransform();
    Platform::LocalMoveTo(carried, vertices[pick(_random)], placeDuration);
    // Relative to the present scale: a prop at 2 ends at 1.3, and a second call would shrink it
    // again.
    Platform::ScaleTo(carried, carried.LocalScale() * storedScale, shrinkDuration);
}

void StorageController::LateUpdate() {
    const std::int32_t maximum = GetCurrentMaximumCapacity();
    // From the maximum upwards a plain 1 of 1 is passed, so a load of 23 of 20 isn't shown as more
    // than full.
    if (currentCapacityValue < maximum)
        maxUICanvasHandler->IsStorageFull(false, static_cast<float>(currentCapacityValue), static_cast<float>(maximum));
    else
        maxUICanvasHandler->IsStorageFull(true, 1.0f, 1.0f);
}

void StorageController::ReleaseAllCollectables() {
    // This is called again and again while the player stays, so a running release must block a
    // second one, which would empty the same list alongside it.
    if (obtainedCollectables.empty() || releaseCorRef) return;
    releaseCorRef = StartRoutine(ReleaseCollectableCor());
}

void StorageController::StopReleaseCollectableCor() {
    if (!releaseCorRef) return;
    StopRoutine(releaseCorRef);
    releaseCorRef = {};
}

Platform::Routine StorageController::ReleaseCollectableCor() {
    // Local to the routine, so a release that was stopped and started again begins at the slow
    // pace: about 0.186 seconds after the first prop, 0.061 after the tenth.
    int released = 0;
    for (;;) {
        // Tested after each wait, so a prop stored in the meantime is released too. Clearing
        // releaseCorRef lets a later call start a new release.
        if (obtainedCollectables.empty()) {
            PlayerController::instance->LockMachineGearRotationAfterDelay();
            PlayerController::instance->EnableTornado();
            releaseCorRef = {};
            co_return;
        }
        ++released;
        // Copied, because the entry itself is erased further down. The cost must also be read
        // before that, while index 0 still means this prop.
        const Platform::Handle<Collectable> first = obtainedCollectables.front();
        // The cost recorded when it was stored: a prop destroyed elsewhere
        // frees its room too, so the storage can still empty to 0.
        currentCapacityValue -= StoredCost(0);
        if (first) {
            ReleaseCollectable(*first);
        } else {
            // Left first in line, it would stall the release for good.
            Forget(0);
        }
        // Faster and faster: 0.2 - n / 72 seconds, then one per frame.
        if (released <= 18)
            co_await Platform::WaitForSeconds((0.8f - static_cast<float>(released) / 18.0f) * 0.25f);
        else
            co_await Platform::WaitForEndOfFrame();
    }
}

// Leaves currentCapacityValue alone: the release routine has already subtracted the cost when it
// calls this.
void StorageController::ReleaseCollectable(Collectable& collectable) {
    Platform::Services::Audio::Instance().PlayEffect(unloadSound);
    if (Platform::RigidBody* body = collectable.GetMyRigidbody()) body->SetIsKinematic(true);
    PlayerController::instance->DropCollectable(collectable);
    // Searched for rather than taken from the front, so any stored prop can be passed; one that
    // isn't stored erases nothing.
    const auto found =
        std::find(obtainedCollectables.begin(), obtainedCollectables.end(), Platform::Handle<Collectable>(collectable));
    if (found != obtainedCollectables.end()) Forget(static_cast<std::size_t>(found - obtainedCollectables.begin()));
}

// Prefers the recorded cost, then the prop's own, and gives 0 if the prop is gone or the index is
// out of range.
std::int32_t StorageController::StoredCost(std::size_t index) const {
    if (index < _obtainedCosts.size()) return _obtainedCosts[index];
    const Collectable* stored = index < obtainedCollectables.size() ? obtainedCollectables[index].Get() : nullptr;
    return stored ? stored->capacityValue : 0;
}

// Each list checks the index against its own length, so an index past the end is ignored.
void StorageController::Forget(std::size_t index) {
    if (index < _obtainedCosts.size())
        _obtainedCosts.erase(_obtainedCosts.begin() + static_cast<std::ptrdiff_t>(index));
    if (index < obtainedCollectables.size())
        obtainedCollectables.erase(obtainedCollectables.begin() + static_cast<std::ptrdiff_t>(index));
}

void StorageController::LevelEndReleaseAllCollectables() {
    collectableRotator->StopTakingCollectables();
    // Lets everything go at once, without the drop zone's tweens. The lists are cleared only after
    // the loop, as erasing inside it would break the iteration.
    for (const auto& stored : obtainedCollectables) {
        if (!stored) continue;
        if (CollectableManager::instance)
            stored->GetTransform().SetParent(&CollectableManager::instance->GetTransform(), true);
        if (Platform::RigidBody* body = stored->GetMyRigidbody()) body->SetIsKinematic(false);
        if (auto* volume = stored->GetSceneObject().GetComponent<Platform::Collider>()) volume->SetEnabled(false);
    }
    obtainedCollectables.clear();
    _obtainedCosts.clear();
}
