#pragma once

#include <glm/glm.hpp>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/Transform.h"

namespace Platform {
class Image;
class LineRenderer;
}  // namespace Platform

// Shows the player where to go: an arrow facing the current target (the
// drop zone once the storage has been full), a road line on the ground to
// it, and a second arrow facing the level end once the goal is reached.
class ArrowRoot : public Platform::Behaviour {
public:
    // ---- level data and state, in order ----------------------------------
    Platform::Handle<Platform::Transform> arrowTransform;
    // Empty until first set; never cleared.
    Platform::Handle<Platform::Transform> target;
    Platform::Handle<Platform::Transform> levelEndTarget;
    // Made fully transparent by Init.
    Platform::Handle<Platform::Image> arrowImage;
    // Two points at height 0.5, from near the tornado to the target.
    Platform::Handle<Platform::LineRenderer> arrowRoadImage;
    Platform::Handle<Platform::Transform> nextSignArrow;
    Platform::Handle<Platform::Transform> lineRendererStartingPos;
    // The road line's ends of the last frame.
    glm::vec3 lineRendererStartPos{0.0f};
    glm::vec3 lineRendererEndPos{0.0f};

    void Init();
    void EnableArrow();
    void DisableArrow();
    void SetTarget(Platform::Transform* targetTransform);
    void LevelEndEnableArrow();
    void LevelEndDisableArrow();
    void LevelEndSetTarget(Platform::Transform* targetTransform);

    // (G.x - R.x, R.y, G.z - R.z) normalised, for a goal G seen from the
    // root R: the root's own height tilts the arrow up a little.
    glm::vec3 FacingTowards(const glm::vec3& goal) const;
    void UpdateArrowDirection();

    void LateUpdate() override;
};
