/*
 * Splits an amount over a burst of CoinFX copies that share one start and one target. Awake
 * publishes the spawner through the static instance, where the one that woke last wins.
 */
#include "framework/effects/CoinSpawner.h"

#include "framework/core/GameManager.h"
#include "platform/content/Instantiate.h"
#include "platform/render/Camera.h"

namespace Nolvo::Genericsystems {

void CoinSpawner::Awake() { instance = this; }

void CoinSpawner::SpawnCoins(glm::vec3 pos, std::int32_t count, std::int32_t _overwriteCount, bool UseWorldPos,
                             bool useGravity) {
    if (UseWorldPos && Nolvo::Core::GameManager::Cam) pos = Nolvo::Core::GameManager::Cam->WorldToScreenPoint(pos);
    // A count of 10 with _overwriteCount 3 makes three coins of 1 and a further one of 7; a count
    // of 2 with _overwriteCount 5 makes two coins of 1 and three of 0.
    const std::int32_t coins = _overwriteCount == -1 ? count : _overwriteCount;
    const glm::vec3 target = CoinUITargetPos->Position();
    std::int32_t remaining = count;
    for (std::int32_t i = 0; i < coins; ++i) {
        const std::int32_t amount = remaining > 0 ? 1 : 0;
        remaining -= amount;
        Platform::Instantiate(CoinFXTemplate, GetTransform()).Build(pos, target, amount, false, useGravity);
    }
    if (remaining > 0)
        Platform::Instantiate(CoinFXTemplate, GetTransform()).Build(pos, target, remaining, false, useGravity);
}

}  // namespace Nolvo::Genericsystems
