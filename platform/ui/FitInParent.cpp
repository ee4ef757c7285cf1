/*
 * Scales an element and its anchored offset from values recorded the first time Fit finds a parent
 * rectangle. Later runs start from those recorded values rather than from the current ones, so
 * calling Fit again does not shrink the element twice.
 */
#include "platform/ui/FitInParent.h"

#include <algorithm>

#include "platform/runtime/Runtime.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace Platform {

float FitInParent::FactorFor(glm::vec2 parentSize) const {
    if (_referenceSize.x <= 0.0f || _referenceSize.y <= 0.0f) return 1.0f;
    // The default 1080 by 1920 frame in a 1920 by 1080 parent gives room of about (1.78, 0.56), so
    // the factor is 0.5625.
    const glm::vec2 room = glm::max(parentSize, glm::vec2(0.0f)) / _referenceSize;
    return std::min({1.0f, room.x, room.y});
}

void FitInParent::Fit() {
    RectTransform& rect = RectTransform::Ensure(GetSceneObject());
    const RectTransform* parent = rect.ParentRect();
    // Leaves before anything is recorded, so the authored values are taken on a later run that has
    // a parent rectangle.
    if (!parent) return;
    if (!_authoredKnown) {
        _authoredPosition = rect.AnchoredPosition();
        _authoredScale = GetTransform().LocalScale();
        _authoredKnown = true;
    }
    const float factor = FactorFor(parent->Size());
    const glm::vec3 scale = _authoredScale * factor;
    if (GetTransform().LocalScale() != scale) GetTransform().SetLocalScale(scale);
    const glm::vec2 position = _authoredPosition * factor;
    if (rect.AnchoredPosition() != position) rect.SetAnchoredPosition(position);
}

void FitInParent::OnEnable() {
    GetSceneObject().GetRuntime().GetService<UiSystem>().Register(*this);
    // At once, so that behaviours waking below see the places they will have.
    Fit();
}

void FitInParent::OnDisable() { GetSceneObject().GetRuntime().GetService<UiSystem>().Unregister(*this); }

}  // namespace Platform
