#pragma once

#include <cstdint>
#include <random>

#include <glm/glm.hpp>

#include "platform/runtime/Behaviour.h"

namespace Nolvo::Genericsystems {

// One coin of a coin burst: it may scatter under gravity for a moment, then
// flies in half a second to its target and shrinks as it arrives.
class CoinFX : public Platform::Behaviour {
public:
    // The amount this coin stands for (kept, not credited).
    std::int32_t AddAmount = 0;
    glm::vec3 targetPos{0.0f};
    glm::vec3 startpos{0.0f};
    // Displacement per frame while scattering.
    glm::vec2 Vel{0.0f};
    // Flight progress: 0 at the start, 1 on arrival.
    float animTimer = 0.0f;
    // Scatter time left, in seconds.
    float delay = 0.0f;
    bool startPosSet = false;

    void Build(const glm::vec3& pos, const glm::vec3& target, std::int32_t addAmount, bool spread, bool useGravity);

    void Update() override;

private:
    std::mt19937 _random;
};

}  // namespace Nolvo::Genericsystems
