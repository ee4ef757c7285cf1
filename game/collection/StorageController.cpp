#include "game/collection/StorageController.h"

#include <algorithm>

#include "framework/cref/CrefINT.h"
#include "game/collection/Collectable.h"
#include "game/collection/CollectableManager.h"
#include "game/collection/CollectableRotator.h"
#include "game/collection/Diamond.h"
#include "game/collection/Letter.h"
#include "game/collection/MaxUICanvasHandler.h"
#include "game/collection/Money.h"
#include "game/levelend/LevelEndManager.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerSizeManager.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/runtime/SceneObject.h"
#include "platform/tween/TransformTweens.h"

namespace {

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

std::int32_t StorageController::GetCurrentMaximumCapacity() const {
    return baseMaxStorage + capacityUpgrade->Value() * capacityAdditiveByPerLevel;
}

void StorageController::AddCollectable(Collectable& takenCollectable) {
    if (dynamic_cast<Letter*>(&takenCollectable)) {
        if (LevelEndManager::instance) LevelEndManager::instance->RemoveLetter(takenCollectable);
        return;
    }
    if (auto* money = dynamic_cast<Money*>(&takenCollectable)) {
        // The coin flies to the money counter and credits money->value here:
        // UIManager.instance.MoveWorldToUIMoney, when the currency flight lands.
        collectableRotator->RemoveMoney(*money);
        return;
    }
    if (auto* diamond = dynamic_cast<Diamond*>(&takenCollectable)) {
        // The diamond flies to its counter and credits diamond->value here:
        // UIManager.instance.MoveWorldToUIDiamonds, when the currency flight lands.
        collectableRotator->RemoveDiamond(*diamond);
        return;
    }
    const Platform::Handle<Collectable> taken(takenCollectable);
    if (std::find(obtainedCollectables.begin(), obtainedCollectables.end(), taken) == obtainedCollectables.end()) {
        if (!sizeManager->CheckSizeOfCollectable(takenCollectable)) {
            // Too big after all: it stays where the flight left it.
            EraseFirst(collectableRotator->flyingCollectables, takenCollectable);
        } else {
            currentCapacityValue += takenCollectable.capacityValue;
            takenCollectable.CloseCollider();
            EraseFirst(collectableRotator->flyingCollectables, takenCollectable);
            obtainedCollectables.push_back(taken);
            if (Platform::RigidBody* body = takenCollectable.GetMyRigidbody()) body->SetIsKinematic(true);
            takenCollectable.GetTransform().SetParent(&GetTransform(), true);
            SelectRandomPointForCollectable(takenCollectable);
        }
    }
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
    std::uniform_int_distribution<std::size_t> pick(0, vertices.size() - 1);
    Platform::Transform& carried = takenCollectable.GetTransform();
    Platform::LocalMoveTo(carried, vertices[pick(_random)], placeDuration);
    Platform::ScaleTo(carried, carried.LocalScale() * storedScale, shrinkDuration);
}

void StorageController::LateUpdate() {
    const std::int32_t maximum = GetCurrentMaximumCapacity();
    if (currentCapacityValue < maximum)
        maxUICanvasHandler->IsStorageFull(false, static_cast<float>(currentCapacityValue),
                                          static_cast<float>(maximum));
    else
        maxUICanvasHandler->IsStorageFull(true, 1.0f, 1.0f);
}

void StorageController::ReleaseAllCollectables() {
    if (obtainedCollectables.empty() || releaseCorRef) return;
    releaseCorRef = StartRoutine(ReleaseCollectableCor());
}

void StorageController::StopReleaseCollectableCor() {
    if (!releaseCorRef) return;
    StopRoutine(releaseCorRef);
    releaseCorRef = {};
}

Platform::Routine StorageController::ReleaseCollectableCor() {
    int released = 0;
    for (;;) {
        if (obtainedCollectables.empty()) {
            PlayerController::instance->LockMachineGearRotationAfterDelay();
            PlayerController::instance->EnableTornado();
            releaseCorRef = {};
            co_return;
        }
        ++released;
        const Platform::Handle<Collectable> first = obtainedCollectables.front();
        if (first) {
            currentCapacityValue -= first->capacityValue;
            ReleaseCollectable(*first);
        } else {
            // A stored prop destroyed elsewhere would stall the release for
            // good if it were left first in line: its entry goes. Its cost
            // cannot be read any more and stays counted.
            obtainedCollectables.erase(obtainedCollectables.begin());
        }
        // Faster and faster: 0.2 - n / 72 seconds, then one per frame.
        if (released <= 18)
            co_await Platform::WaitForSeconds((0.8f - static_cast<float>(released) / 18.0f) * 0.25f);
        else
            co_await Platform::WaitForEndOfFrame();
    }
}

void StorageController::ReleaseCollectable(Collectable& collectable) {
    if (Platform::RigidBody* body = collectable.GetMyRigidbody()) body->SetIsKinematic(true);
    PlayerController::instance->DropCollectable(collectable);
    EraseFirst(obtainedCollectables, collectable);
}

void StorageController::LevelEndReleaseAllCollectables() {
    collectableRotator->StopTakingCollectables();
    for (const auto& stored : obtainedCollectables) {
        if (!stored) continue;
        if (CollectableManager::instance)
            stored->GetTransform().SetParent(&CollectableManager::instance->GetTransform(), true);
        if (Platform::RigidBody* body = stored->GetMyRigidbody()) body->SetIsKinematic(false);
        if (auto* volume = stored->GetSceneObject().GetComponent<Platform::Collider>()) volume->SetEnabled(false);
    }
    obtainedCollectables.clear();
}
