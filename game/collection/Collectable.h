#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Handle.h"

namespace Platform {
class Collider;
class RigidBody;
}  // namespace Platform

// What the rest of the game knows of an object the tornado can take: what
// it sells for, how big it is, how much storage it takes, and how heavy and
// draggy its body is while the tornado pulls on it. A plain Collectable is a
// prop of the level; Money, Diamond and Letter are the other kinds.
class Collectable : public Platform::Behaviour {
public:
    // ---- level data and state, in order ----------------------------------
    // Set by CollectableManager::CalculateSellValue.
    std::uint64_t sellValue = 0;
    // 1 small, 2 medium, 3 big.
    std::int32_t sizeIndex = 0;
    Platform::Handle<Platform::RigidBody> rb;
    Platform::Handle<Platform::Collider> collider;
    // Set from the size class by CollectableManager::Init.
    std::int32_t capacityValue = 0;
    // Per size class: multiplied by sizeIndex.
    float canCollectDragValue = 0.5f;
    float cantCollectDragValue = 4.0f;
    float canCollectMassValue = 1.0f;
    float cantCollectMassValue = 60.0f;
    // World position before the first frame; the out-of-map trigger puts the
    // object back here.
    glm::vec3 startPos{0.0f};

    std::uint64_t SellValue() const { return sellValue; }
    std::int32_t SizeValue() const { return sizeIndex; }

    // Drag and mass for the tornado's current size level.
    void SizeHasChanged();
    // Drag and mass of a takeable object, not multiplied by the size class.
    void ResetSize();
    void SetSellValue(std::uint64_t amount) { sellValue = amount; }
    std::int32_t GetCapacityValue() const { return capacityValue; }
    void SetCapacityValue(std::int32_t input) { capacityValue = input; }
    Platform::RigidBody* GetMyRigidbody() const { return rb.Get(); }
    void CloseCollider();
    void OpenCollider();
    // Gravity off, then the body goes altogether.
    void DisableRb();
    void ReturnToOriginalPos();

    void Start() override;
};
