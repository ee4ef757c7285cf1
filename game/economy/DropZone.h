#pragma once

#include <cstdint>
#include <vector>

#include "game/player/DropTarget.h"
#include "platform/content/Template.h"
#include "platform/physics/TriggerReceiver.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/Transform.h"

namespace Platform {
class Image;
}

class Collectable;
class Money;

// Where the tornado unloads: while the player stands in the zone's trigger
// volume the storage releases its props one by one; the zone flies each in
// and turns its sell value into one money pile, which lands in a stacked
// grid beside the zone. The money is credited only when the tornado sucks
// a pile up. The floor image turns while the player is away, the gears
// while money is being made.
class DropZone : public DropTarget, public Platform::TriggerReceiver {
public:
    // ---- level data and state, in order ----------------------------------
    // Where the guidance arrow points when it leads the player here.
    Platform::Handle<Platform::Transform> targetArrowPos;
    // A Money collectable whose collision volume starts disabled.
    Platform::TemplateRef<Money> moneyTemplate;
    // A new pile appears here (position and yaw only) ...
    Platform::Handle<Platform::Transform> moneySpawnTransform;
    // ... travels here first (position and rotation) ...
    Platform::Handle<Platform::Transform> moneySecondTransform;
    // ... and lands in the grid, laid out in this transform's local space.
    Platform::Handle<Platform::Transform> moneyZoneTransform;
    // Slot k holds the pile in grid position k; a pile that is gone leaves
    // its slot free. Entries are replaced, never removed.
    std::vector<Platform::Handle<Money>> _moneyList;
    // Piles per line (local x), lines per layer (local z); at least 1 each.
    std::int32_t row = 1;
    std::int32_t column = 1;
    float spacing = 1.0f;
    float height = 1.0f;
    // A dropped object jumps here, then slides to the second place.
    Platform::Handle<Platform::Transform> collectableFirstPlace;
    Platform::Handle<Platform::Transform> collectableSecondPlace;
    Platform::Handle<Platform::Transform> gears;
    Platform::Handle<Platform::Image> dropZoneImage;
    // True: the floor image stands still.
    bool rotationLock = false;
    // True: the gears stand still.
    bool gearLock = true;

    // Takes one carried object into the zone: 0.55 s later it is gone and
    // a pile worth its sell value has appeared.
    void DropThisCollectable(Collectable& collectable) override;
    void LockGearRotation() override;
    Platform::Transform* ArrowTarget() const override { return targetArrowPos.Get(); }

    // The grid position of slot `index`, in moneyZoneTransform's space.
    glm::vec3 SlotPosition(std::int32_t index) const;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(Platform::Collider& other) override;
    void OnTriggerStay(Platform::Collider& other) override;
    void OnTriggerExit(Platform::Collider& other) override;

private:
    void SpawnMoney(std::uint64_t collectableValue);
    void CheckIndexMoneyList(Money& money);
    void MoveMoney(Money& newMoney, std::int32_t index);
};
