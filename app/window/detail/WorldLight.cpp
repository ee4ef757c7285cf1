/*
 * Searches the scene's environments for the one nearest to a position and flattens its colours,
 * fog and sun into a plain struct, falling back to a default environment when the scene holds
 * none.
 */
#include "app/window/detail/WorldLight.h"

#include <limits>

#include "platform/render/Environment.h"
#include "platform/runtime/Runtime.h"

namespace Brezzo {

WorldLight LightNear(Platform::Runtime& runtime, const glm::vec3& position) {
    // Built once and kept, so that its address can mean that no environment was found.
    static const Platform::Environment defaults;
    const Platform::Environment* nearest = &defaults;
    float best = std::numeric_limits<float>::max();
    for (const Platform::Environment* environment : runtime.FindObjectsOfType<Platform::Environment>()) {
        // Across the ground only: the camera's height says nothing of which
        // area it looks at.
        glm::vec3 offset = environment->GetTransform().Position() - position;
        offset.y = 0.0f;
        // Squared distance gives the same order without a root: 3 and 4 across give 25. On a tie
        // the first found stays.
        const float distance = glm::dot(offset, offset);
        if (distance < best) {
            best = distance;
            nearest = environment;
        }
    }
    const Platform::Environment& e = *nearest;
    const bool outdoors = nearest != &defaults;
    return {outdoors,
            glm::vec3(e.SkyTop()),
            glm::vec3(e.SkyHorizon()),
            glm::vec3(e.LandColor()),
            outdoors ? e.FogStart() : 1e6f,
            outdoors ? e.FogEnd() : 2e6f,
            e.TowardsSun(),
            glm::vec3(e.SunColor()),
            glm::vec3(e.AmbientSky()),
            glm::vec3(e.AmbientGround()),
            e.ShadowStrength()};
}

}  // namespace Brezzo
