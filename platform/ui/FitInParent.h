#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/runtime/Behaviour.h"

namespace Platform {

struct UiTypeRegistration;

// Keeps a group laid out for a frame of `referenceSize` inside a parent
// that may be smaller along either axis: the element, and its offset from
// its anchor, shrink by the same factor, the largest that fits the frame
// into the parent. Where the parent is at least the frame's size nothing
// changes. A canvas scaled to a phone's reference resolution is that size in
// portrait, and narrower or shorter on other screens (desktop landscape, a
// tall phone); panels with this component keep their whole layout on screen
// there, while the counters pinned to the corners keep their size.
//
// Elements that share a parent and a frame shrink alike, so the panels of
// one screen keep their places relative to each other. The element's own
// position and scale are the ones it had when first enabled; the interface
// system sets them every frame before the layouts run, so move its children
// rather than the element itself.
class FitInParent final : public Behaviour {
public:
    glm::vec2 ReferenceSize() const { return _referenceSize; }
    void SetReferenceSize(glm::vec2 size) { _referenceSize = size; }

    // The factor for a parent of this size: at most 1.
    float FactorFor(glm::vec2 parentSize) const;
    // Scales the element for its parent's current size.
    void Fit();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct UiTypeRegistration;
    glm::vec2 _referenceSize{1080.0f, 1920.0f};
    bool _authoredKnown = false;
    glm::vec2 _authoredPosition{0.0f};
    glm::vec3 _authoredScale{1.0f};
};

}  // namespace Platform
