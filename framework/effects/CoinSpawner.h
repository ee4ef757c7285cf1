#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "framework/effects/CoinFX.h"
#include "platform/content/Template.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/Transform.h"

namespace Nolvo::Genericsystems {

// A burst of coins flying to a counter of the interface, one coin per unit
// up to a chosen number of coins, the last carrying the rest.
class CoinSpawner : public Platform::Behaviour {
public:
    static inline Platform::Handle<CoinSpawner> instance;

    Platform::TemplateRef<CoinFX> CoinFXTemplate;
    Platform::Handle<Platform::Transform> CoinUITargetPos;

    // `pos` is a screen point, or a world point seen by the game camera when
    // UseWorldPos. `_overwriteCount` -1 makes one coin per unit of `count`.
    void SpawnCoins(glm::vec3 pos, std::int32_t count, std::int32_t _overwriteCount, bool UseWorldPos, bool useGravity);

    void Awake() override;
};

}  // namespace Nolvo::Genericsystems
