/*
 * Turns props let go by the storage into money piles laid out on a grid. Each stage starts when
 * the tween before it completes: the prop jumps in and slides on, a pile is spawned for its value,
 * travels out and jumps to its slot, and only then can be collected. Objects may vanish between
 * stages, so the callbacks hold handles and test them first. The trigger events tell the
 * PlayerController when the player stays or leaves, while two locks decide what Update turns.
 */
#include "game/economy/DropZone.h"

#include <algorithm>

#include "game/collection/Collectable.h"
#include "game/collection/CollectableManager.h"
#include "game/collection/Money.h"
#include "game/collection/PlayerTrigger.h"
#include "game/player/PlayerController.h"
#include "game/rewards/LevelInPlay.h"
#include "platform/content/Instantiate.h"
#include "platform/physics/Collider.h"
#include "platform/runtime/Reach.h"
#include "platform/runtime/SceneObject.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/Image.h"

namespace {

// Per frame, not scaled by the frame time.
constexpr float floorDegreesPerFrame = 3.0f;
// The speed follows the frame rate: at 60 frames a second this makes 900 degrees a second.
constexpr float gearDegreesPerFrame = 15.0f;

// Multiplies the scale the prop arrives with, so one stored at 0.65 ends at about 0.42.
constexpr float droppedScale = 0.65f;
constexpr float dropJumpPower = 2.0f;
constexpr float dropJumpDuration = 0.45f;
constexpr float dropSlideDuration = 0.1f;
constexpr float pileTravelDuration = 0.25f;
constexpr float pileJumpPower = 1.0f;
constexpr float pileJumpDuration = 0.25f;
constexpr float firstLayerHeight = 1.0f;

bool IsPlayer(const Platform::Collider& other) {
    return other.GetSceneObject().GetComponent<PlayerTrigger>() != nullptr;
}

}  // namespace

void DropZone::Start() {
    // The floor image turns from the start, while the gears wait for the first pile.
    rotationLock = false;
    gearLock = true;
}

void DropZone::Update() {
    if (!rotationLock) dropZoneImage->GetTransform().Rotate(glm::vec3(0.0f, 0.0f, floorDegreesPerFrame));
    if (!gearLock) gears->Rotate(glm::vec3(gearDegreesPerFrame, 0.0f, 0.0f));
}

void DropZone::OnTriggerEnter(Platform::Collider& other) {
    if (IsPlayer(other)) rotationLock = true;
}

void DropZone::OnTriggerStay(Platform::Collider& other) {
    // The storage starts its release once and lets it run while the player stays.
    if (IsPlayer(other) && PlayerController::instance) PlayerController::instance->EnteredDropZone();
}

void DropZone::OnTriggerExit(Platform::Collider& other) {
    if (!IsPlayer(other)) return;
    if (PlayerController::instance) PlayerController::instance->LeftDropZone();
    rotationLock = false;
}

// Holds until the next pile is spawned, which unlocks the gears again.
void DropZone::LockGearRotation() { gearLock = true; }

void DropZone::DropThisCollectable(Collectable& collectable) {
    Platform::Transform& carried = collectable.GetTransform();
    carried.SetParent(&GetTransform(), true);
    // The storage's tweens on this prop may still be running and would pull against the new ones.
    // This has to come before the tweens below, or it would end those as well.
    Platform::KillTweens(carried);
    Platform::ScaleTo(carried, carried.LocalScale() * droppedScale, dropJumpDuration).SetEase(Platform::Ease::OutQuad);
    const Platform::Handle<Collectable> dropped(collectable);
    const Platform::Handle<DropZone> zone(this);
    Platform::JumpTo(carried, collectableFirstPlace->Position(), dropJumpPower, 1, dropJumpDuration)
        .SetEase(Platform::Ease::InQuart)
        .OnComplete([dropped, zone] {
            if (!dropped || !zone) return;
            Platform::MoveTo(dropped->GetTransform(), zone->collectableSecondPlace->Position(), dropSlideDuration)
                .SetEase(Platform::Ease::Linear)
                .OnComplete([dropped, zone] {
                    if (!dropped || !zone) return;
                    // The value is read before the prop is removed, as it comes from the prop
                    // itself.
                    zone->SpawnMoney(dropped->SellValue());
                    if (CollectableManager::instance) CollectableManager::instance->RemoveCollectable(*dropped);
                });
        });
}

void DropZone::SpawnMoney(std::uint64_t collectableValue) {
    // Only the heading is taken over, so the pile is spawned upright even if the spawn point is
    // tilted.
    const glm::quat yawOnly = Platform::EulerToQuaternion(glm::vec3(0.0f, moneySpawnTransform->EulerAngles().y, 0.0f));
    // The piles belong to the level, so they go when it does.
    LevelInPlay* level = Platform::Reach<LevelInPlay>::Get();
    // Without a level in play the pile goes beside the zone, under the same parent, or under none
    // if the zone has none.
    Platform::Transform* parent = level ? &level->LevelTransform() : GetTransform().Parent();
    Money& pile = parent ? Platform::Instantiate(moneyTemplate, moneySpawnTransform->Position(), yawOnly, *parent)
                         : Platform::Instantiate(moneyTemplate, moneySpawnTransform->Position(), yawOnly);
    pile.value = collectableValue;
    gearLock = false;
    Platform::Transform& transform = pile.GetTransform();
    Platform::RotateTo(transform, moneySecondTransform->Rotation(), pileTravelDuration);
    const Platform::Handle<Money> spawned(pile);
    const Platform::Handle<DropZone> zone(this);
    // The pile gets its slot on arrival, not when it is spawned. The turn above lasts just as
    // long, so only the move needs a callback.
    Platform::MoveTo(transform, moneySecondTransform->Position(), pileTravelDuration).OnComplete([spawned, zone] {
        if (spawned && zone) zone->CheckIndexMoneyList(*spawned);
    });
}

void DropZone::CheckIndexMoneyList(Money& money) {
    // The lowest free slot first: a gap left by a collected pile is filled
    // before the grid grows.
    const auto free = std::find_if(_moneyList.begin(), _moneyList.end(), [](const auto& slot) { return !slot; });
    // A pile keeps its index while it lies there, as slots are reused but never erased. With five
    // slots and the third empty the index is 2; with all five taken it is 5.
    std::int32_t index = 0;
    if (free != _moneyList.end()) {
        *free = &money;
        index = static_cast<std::int32_t>(free - _moneyList.begin());
    } else {
        _moneyList.emplace_back(&money);
        index = static_cast<std::int32_t>(_moneyList.size()) - 1;
    }
    MoveMoney(money, index);
}

// Fills a line along x, then the next line along negative z, then a new layer. With row 3, column
// 2, spacing 1 and height 0.5, index 7 is the second pile of the second layer, at (1, 1.5, 0).
glm::vec3 DropZone::SlotPosition(std::int32_t index) const {
    // The content check insists on at least 1 for both.
    const std::int32_t perLine = std::max(row, 1);
    const std::int32_t perLayer = perLine * std::max(column, 1);
    return {spacing * static_cast<float>(index % perLine),
            firstLayerHeight + height * static_cast<float>(index / perLayer),
            -spacing * static_cast<float>((index / perLine) % std::max(column, 1))};
}

void DropZone::MoveMoney(Money& newMoney, std::int32_t index) {
    Platform::Transform& transform = newMoney.GetTransform();
    // Comes before the jump, because SlotPosition is relative to this parent.
    transform.SetParent(moneyZoneTransform.Get(), true);
    const Platform::Handle<Money> landing(newMoney);
    Platform::LocalJumpTo(transform, SlotPosition(index), pileJumpPower, 1, pileJumpDuration).OnComplete([landing] {
        // From now on the tornado can take it.
        if (landing) landing->OpenCollider();
    });
}
