#include "game/collection/CollectableRotator.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "game/collection/Collectable.h"
#include "game/collection/CollectableManager.h"
#include "game/collection/Diamond.h"
#include "game/collection/Letter.h"
#include "game/collection/Money.h"
#include "game/collection/StorageController.h"
#include "game/collection/detail/TimedDestroy.h"
#include "game/player/PlayerController.h"
#include "platform/audio/Audio.h"
#include "platform/physics/RigidBody.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"

namespace {

// Target points outlive their flight a little, as the flight's last pull
// still heads for them.
constexpr double targetPointLinger = 3.0;
// Drag of a body the suction no longer holds.
constexpr float releasedDrag = 0.5f;

template <class T>
bool Is(const Collectable& collectable) {
    return dynamic_cast<const T*>(&collectable) != nullptr;
}

// A prop in flight passes through the other loose bodies. Its spiral is
// narrower than a prop, so flights that collided would shove one another
// off it into a tumbling heap, and fifty crates knocking about in the
// funnel cost the physics more than the rest of the area. It still meets
// walls, obstacles and the ground, and is solid again once it lands, is
// lost or is let go.
void SetInFlight(Collectable& prop, bool inFlight) {
    if (Platform::RigidBody* body = prop.GetMyRigidbody()) body->SetCollideWithDynamicBodies(!inFlight);
}

// A let-go prop turns freely for at most this long to fall onto a face.
constexpr double settlingTime = 5.0;
// Degrees off a face that count as lying on it.
constexpr float restingTilt = 2.0f;

// Degrees between the nearest of a body's axes and the vertical: 0 for a box
// lying on a face.
float TiltFromAFace(const Platform::Transform& transform) {
    const glm::quat rotation = transform.Rotation();
    float upright = 0.0f;
    for (const glm::vec3 axis : {glm::vec3(1, 0, 0), glm::vec3(0, 1, 0), glm::vec3(0, 0, 1)})
        upright = std::max(upright, std::abs((rotation * axis).y));
    return glm::degrees(std::acos(std::min(upright, 1.0f)));
}

template <class T>
auto Find(std::vector<Platform::Handle<T>>& list, const T& item) {
    return std::find_if(list.begin(), list.end(),
                        [&item](const Platform::Handle<T>& entry) { return entry.Get() == &item; });
}

template <class T>
bool Contains(std::vector<Platform::Handle<T>>& list, const T& item) {
    return Find(list, item) != list.end();
}

// An item that is not listed changes nothing, so callers need not check first; the order of the
// rest is kept.
template <class T>
void EraseFirst(std::vector<Platform::Handle<T>>& list, const T& item) {
    if (const auto found = Find(list, item); found != list.end()) list.erase(found);
}

}  // namespace

// 10 of 10 is full, 9 of 10 is not. The cost of the object about to be taken plays no part, so one
// costing 3 is still accepted at 9.
bool CollectableRotator::StorageIsFull() const {
    return storageController->GetCurrentCapacity() >= storageController->GetCurrentMaximumCapacity();
}

// The high end is excluded. All draws share _random, so repeating a seeded run needs the same
// order of calls.
float CollectableRotator::RandomRange(float low, float high) {
    return std::uniform_real_distribution<float>(low, high)(_random);
}

void CollectableRotator::AddCollectable(Collectable& takenCollectable) {
    // A full storage refuses everything, piles, diamonds and letters too.
    if (StorageIsFull() || suctionLock) return;
    Platform::Handle<Collectable> taken(takenCollectable);
    if (Is<Letter>(takenCollectable)) {
        takenCollectable.CloseCollider();
        Platform::Services::Audio::Instance().PlayEffect(letterSound);
        StartRoutine(RotateToTornado(taken));
        if (PlayerController::instance) PlayerController::instance->LevelEndDisableArrow();
        return;
    }
    auto start = [&](std::vector<Platform::Handle<Collectable>>& flying,
                     std::vector<Platform::RoutineHandle>& routines) {
        if (Contains(flying, takenCollectable)) return;
        flying.push_back(taken);
        routines.push_back(StartRoutine(RotateToTornado(taken)));
        Platform::Services::Audio::Instance().PlayEffect(suctionSound);
    };
    if (Is<Money>(takenCollectable))
        start(flyingMoney, onFlyingMoneyCor);
    else if (Is<Diamond>(takenCollectable))
        start(flyingDiamond, onFlyingDiamondCor);
    else
        start(flyingCollectables, onFlyingCor);
}

Platform::Routine CollectableRotator::RotateToTornado(Platform::Handle<Collectable> currentCollectable) {
    Platform::Runtime& runtime = Platform::Runtime::Current();
    const bool isMoney = Is<Money>(*currentCollectable);
    const bool isDiamond = Is<Diamond>(*currentCollectable);
    const bool isLetter = Is<Letter>(*currentCollectable);
    const bool isProp = !isMoney && !isDiamond && !isLetter;

    Platform::SceneObject& target = runtime.CreateObject("FlightTarget");
    const Platform::Handle<Platform::Transform> tempTargetObject(target.GetTransform());
    if (!isMoney && !isDiamond) emptyObjects.push_back(tempTargetObject);
    if (PlayerController::instance) target.GetTransform().SetParent(&PlayerController::instance->GetTransform());

    float timer = 0.0f;
    float duration = 2.0f;
    float RADIUS = 0.1f;
    float archimedeanStepMultiplier = 0.15f;
    const float angleModifier = RandomRange(0.0f, 360.0f);
    if (isMoney || isDiamond) {
        duration = 1.0f;
        RADIUS = 0.15f;
        archimedeanStepMultiplier = 0.05f;
    } else if (isLetter) {
        duration = 1.0f;
        RADIUS = 0.05f;
        archimedeanStepMultiplier = 0.05f;
    }
    currentCollectable->SizeHasChanged();
    if (isProp) {
        StopSettling(*currentCollectable);
        SetInFlight(*currentCollectable, true);
    }
    if (diamondSpawnCounter < diamondSpawnMax) {
        const float draw = RandomRange(0.0f, 1.0f);
        if (draw < 0.18f && !isMoney && !isLetter && CollectableManager::instance) {
            CollectableManager::instance->SpawnDiamond(currentCollectable->GetTransform());
            ++diamondSpawnCounter;
        }
    }

    for (;;) {
        // A letter whose target point went with a let-go still has to reach
        // the level end: it arrives at once.
        const bool targetLost = !tempTargetObject;
        if (timer >= duration || targetLost) {
            // The target point goes also when the object went during the
            // flight: otherwise every such flight would leave one behind.
            if (tempTargetObject) {
                EraseFirst(emptyObjects, *tempTargetObject);
                DestroyAfter(tempTargetObject->GetSceneObject(), targetPointLinger);
            }
            if (!currentCollectable) co_return;
            if (isProp) SetInFlight(*currentCollectable, false);
            if (Platform::RigidBody* body = currentCollectable->GetMyRigidbody()) body->SetDrag(releasedDrag);
            storageController->AddCollectable(*currentCollectable);
            // Turned away (too big for the tornado): it falls where it is.
            if (isProp && currentCollectable) LetGo(*currentCollectable);
            co_return;
        }

        const float theta = 2.0f * PI * timer - angleModifier;
        const float r = RADIUS + timer * archimedeanStepMultiplier;
        const float f = std::clamp(timer / duration, 0.0f, 1.0f);
        const glm::vec3 core = targetTransform->Position();
        tempTargetObject->SetPosition(
            {core.x + std::cos(theta) * r, 1.0f + (core.y - 1.0f) * f, core.z + std::sin(theta) * r});

        if (currentCollectable) {
            Platform::Transform& carried = currentCollectable->GetTransform();
            const glm::vec3 toTarget = tempTargetObject->Position() - carried.Position();
            const float meshScale = PlayerController::instance && PlayerController::instance->meshRoot
                                        ? PlayerController::instance->meshRoot->LocalScale().x
                                        : 1.0f;
            if (isProp && glm::length(toTarget) > meshScale * 3.0f + 8.0f) {
                LoseCollectible(*tempTargetObject, *currentCollectable);
                co_return;
            }
            if (Platform::RigidBody* body = currentCollectable->GetMyRigidbody())
                body->AddForce(toTarget * 10.0f, Platform::ForceMode::Acceleration);
            carried.Rotate(glm::vec3(timer));
        }

        timer += runtime.GetTime().PhysicsStep();
        co_await Platform::WaitForPhysicsStep();
    }
}

void CollectableRotator::LoseCollectible(Platform::Transform& tempTargetObject, Collectable& currentCollectable) {
    SetInFlight(currentCollectable, false);
    if (Platform::RigidBody* body = currentCollectable.GetMyRigidbody()) {
        body->SetDrag(releasedDrag);
        body->SetMass(1.0f);
    }
    EraseFirst(flyingCollectables, currentCollectable);
    EraseFirst(emptyObjects, tempTargetObject);
    DestroyAfter(tempTargetObject.GetSceneObject(), targetPointLinger);
    LetGo(currentCollectable);
}

void CollectableRotator::StopTakingCollectables() {
    for (const Platform::RoutineHandle& routine : onFlyingCor) StopRoutine(routine);
    onFlyingCor.clear();
    for (const auto& collectable : flyingCollectables) {
        if (!collectable) continue;
        SetInFlight(*collectable, false);
        if (Platform::RigidBody* body = collectable->GetMyRigidbody()) {
            body->SetDrag(releasedDrag);
            // A braking kick, so the let-go props do not shoot off.
            body->AddForce(-0.66f * body->Velocity(), Platform::ForceMode::Impulse);
        }
        LetGo(*collectable);
    }
    std::erase_if(flyingCollectables,
                  [](const Platform::Handle<Collectable>& entry) { return !entry || !Is<Money>(*entry); });
    Platform::Runtime& runtime = Platform::Runtime::Current();
    for (const auto& point : emptyObjects)
        if (point) runtime.Destroy(point->GetSceneObject());
    emptyObjects.clear();
}

void CollectableRotator::LetGo(Collectable& prop) {
    Platform::RigidBody* body = prop.GetMyRigidbody();
    if (!body || body->IsKinematic() || !body->FreezeRotation()) return;
    body->SetFreezeRotation(false);
    _settling.push_back(
        {Platform::Handle<Platform::RigidBody>(*body), GetSceneObject().GetRuntime().GetTime().TimeSinceStart()});
}

void CollectableRotator::StopSettling(Collectable& prop) {
    Platform::RigidBody* body = prop.GetMyRigidbody();
    const auto found = std::find_if(_settling.begin(), _settling.end(),
                                    [body](const Settling& settling) { return settling.body.Get() == body; });
    if (!body || found == _settling.end()) return;
    _settling.erase(found);
    body->SetFreezeRotation(true);
}

void CollectableRotator::FixedUpdate() {
    const double now = GetSceneObject().GetRuntime().GetTime().TimeSinceStart();
    std::erase_if(_settling, [now](const Settling& settling) {
        Platform::RigidBody* body = settling.body.Get();
        if (!body) return true;
        if (!body->IsKinematic()) {
            if (!body->IsSleeping()) return false;
            // The towns' physics puts a body to sleep while it still tips
            // slowly over an edge: woken, it falls on. One that stays tilted
            // past the settling time leans on something and stays as it is.
            if (TiltFromAFace(body->GetTransform()) > restingTilt && now - settling.since < settlingTime) {
                body->WakeUp();
                return false;
            }
        }
        body->SetFreezeRotation(true);
        return true;
    });
}

// Object and routine share an index and must go together: taking out entry 1 of three moves entry
// 2 down to 1 in both lists. An object that is not listed is still destroyed.
void CollectableRotator::RemoveArrived(std::vector<Platform::Handle<Collectable>>& flying,
                                       std::vector<Platform::RoutineHandle>& routines, Collectable& arrived) {
    if (const auto found = Find(flying, arrived); found != flying.end()) {
        const auto index = found - flying.begin();
        if (index < static_cast<std::ptrdiff_t>(routines.size())) {
            if (routines[static_cast<std::size_t>(index)]) StopRoutine(routines[static_cast<std::size_t>(index)]);
            routines.erase(routines.begin() + index);
        }
        flying.erase(found);
    }
    Platform::Runtime::Current().Destroy(arrived.GetSceneObject());
}

void CollectableRotator::RemoveMoney(Money& money) { RemoveArrived(flyingMoney, onFlyingMoneyCor, money); }

void CollectableRotator::RemoveDiamond(Diamond& diamond) { RemoveArrived(flyingDiamond, onFlyingDiamondCor, diamond); }
