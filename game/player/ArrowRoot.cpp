#include "game/player/ArrowRoot.h"

#include "platform/render/LineRenderer.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Image.h"

namespace {
// The road line lies just above the ground.
constexpr float roadHeight = 0.5f;
}  // namespace

void ArrowRoot::Init() { arrowImage->SetAlpha(0.0f); }

void ArrowRoot::EnableArrow() { arrowRoadImage->SetEnabled(true); }

void ArrowRoot::DisableArrow() { arrowRoadImage->SetEnabled(false); }

void ArrowRoot::SetTarget(Platform::Transform* targetTransform) { target = targetTransform; }

void ArrowRoot::LevelEndEnableArrow() { nextSignArrow->GetSceneObject().SetActive(true); }

void ArrowRoot::LevelEndDisableArrow() { nextSignArrow->GetSceneObject().SetActive(false); }

void ArrowRoot::LevelEndSetTarget(Platform::Transform* targetTransform) { levelEndTarget = targetTransform; }

glm::vec3 ArrowRoot::FacingTowards(const glm::vec3& goal) const {
    const glm::vec3 root = GetTransform().Position();
    const glm::vec3 facing(goal.x - root.x, root.y, goal.z - root.z);
    return glm::length(facing) > 1e-5f ? glm::normalize(facing) : glm::vec3(0.0f);
}

void ArrowRoot::LateUpdate() { UpdateArrowDirection(); }

void ArrowRoot::UpdateArrowDirection() {
    if (target) {
        // A zero facing (the goal straight below a root at height 0) leaves
        // the arrow as it was.
        arrowTransform->SetForward(FacingTowards(target->Position()));
        lineRendererStartPos = lineRendererStartingPos->Position();
        lineRendererEndPos = target->Position();
        lineRendererStartPos.y = roadHeight;
        lineRendererEndPos.y = roadHeight;
        // Refreshed while hidden too, so the line is right on the frame it shows.
        // The road is exactly its two ends: a line authored with fewer points
        // gets them, one with more would be drawn through stale ones.
        if (arrowRoadImage->PositionCount() != 2) arrowRoadImage->SetPositionCount(2);
        arrowRoadImage->SetPosition(0, lineRendererStartPos);
        arrowRoadImage->SetPosition(1, lineRendererEndPos);
    }
    if (levelEndTarget) nextSignArrow->SetForward(FacingTowards(levelEndTarget->Position()));
}
