/*
 * Finds the first clip whose trigger matches and starts its scale and rotation tweens together on
 * the object's own transform.
 */
#include "platform/tween/Animator.h"

#include <algorithm>

#include "platform/runtime/Transform.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenEngine.h"

namespace Platform {

void Animator::SetTrigger(std::string_view trigger) {
    _lastTrigger = std::string(trigger);
    const auto clip = std::find_if(clips.begin(), clips.end(), [&](const Clip& c) { return c.trigger == trigger; });
    if (clip == clips.end()) return;
    Transform& transform = GetTransform();
    // Has to come before the two starts below: they target the same transform and would be killed
    // too.
    KillTweens(transform);
    ScaleTo(transform, clip->localScale, clip->duration).SetEase(clip->ease);
    LocalRotateTo(transform, clip->localRotation, clip->duration).SetEase(clip->ease);
}

}  // namespace Platform
