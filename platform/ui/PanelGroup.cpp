/*
 * Answers opacity, interaction and pointer questions with one shared walk from the object up
 * through its ancestors. The visitor's result steers that walk: the opacity product always asks to
 * go on, while the two yes-or-no questions stop at the first group that refuses.
 */
#include "platform/ui/PanelGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/SceneObject.h"

namespace Platform {

namespace {
// Visits the enabled groups that govern `object`, nearest first, until the
// visitor returns false or a group ignores the ones above it.
template <class Visitor>
void ForEachGoverningGroup(const SceneObject& object, Visitor&& visit) {
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent())
        for (PanelGroup* group : t->GetSceneObject().GetComponents<PanelGroup>()) {
            // Skipped before its ignore flag is read, so a disabled group does not cut off the
            // groups above it.
            if (!group->Enabled()) continue;
            if (!visit(*group) || group->IgnoreParentGroups()) return;
        }
}
}  // namespace

void PanelGroup::SetOpacity(float opacity) { _opacity = std::isnan(opacity) ? 0.0f : std::clamp(opacity, 0.0f, 1.0f); }

float PanelGroup::EffectiveOpacity(const SceneObject& object) {
    float opacity = 1.0f;
    ForEachGoverningGroup(object, [&](const PanelGroup& group) {
        opacity *= group.Opacity();
        return true;
    });
    return opacity;
}

bool PanelGroup::AllowsInteraction(const SceneObject& object) {
    bool allowed = true;
    // The lambda assigns and returns the same value, so a refusal both ends the walk and remains
    // as the answer.
    ForEachGoverningGroup(object, [&](const PanelGroup& group) { return allowed = group.Interactable(); });
    return allowed;
}

bool PanelGroup::AllowsPointer(const SceneObject& object) {
    bool allowed = true;
    ForEachGoverningGroup(object, [&](const PanelGroup& group) { return allowed = group.BlocksPointer(); });
    return allowed;
}

}  // namespace Platform
