#pragma once

#include <optional>

#include <glm/vec2.hpp>

#include "platform/runtime/Component.h"

namespace Platform {

struct UiTypeRegistration;

class SceneObject;

// An axis-aligned rectangle in some transform's local plane (x right, y up).
struct LocalRect {
    glm::vec2 min{0.0f};
    glm::vec2 size{0.0f};

    glm::vec2 Max() const { return min + size; }
    glm::vec2 Center() const { return min + size * 0.5f; }
    // Edges count as inside, so two rectangles that share an edge both hold it.
    bool Contains(glm::vec2 point) const {
        return point.x >= min.x && point.y >= min.y && point.x <= min.x + size.x && point.y <= min.y + size.y;
    }
    bool operator==(const LocalRect&) const = default;
};

// The rectangle of an interface element, a companion of the object's
// Transform. Units are pixels of the enclosing canvas; the rectangle lies in
// the transform's local x/y plane around the pivot.
//
// The Transform's local position stays the one truth about where the element
// is, so move and scale tweens, re-parenting and world-to-screen placement
// work on interface elements unchanged. Anchors and pivot only say how that
// position and the size are read against the parent's rectangle:
//   - the anchors are fractions of the parent's rectangle (lower-left and
//     upper-right); equal anchors pin the element to one point, different
//     ones stretch it with the parent;
//   - AnchoredPosition is the pivot's offset from the anchor point;
//   - SizeDelta is the size beyond the anchors' span (the size itself for
//     equal anchors);
//   - OffsetMin / OffsetMax are the lower-left and upper-right corners'
//     offsets from their anchors.
// Changing the size, anchors or pivot keeps every AnchoredPosition below, so
// children follow a parent that grows (the screen turning, a canvas scaler)
// and the order of these calls does not matter. Level data places an element
// by its transform's local position (measured from the parent's pivot, for
// the parent's authored size) and gives anchors, pivot and size delta.
class RectTransform final : public Component {
public:
    // The object's rectangle, added if it has none yet.
    static RectTransform& Ensure(SceneObject& object);

    glm::vec2 AnchorMin() const { return _anchorMin; }
    void SetAnchorMin(glm::vec2 anchor);
    glm::vec2 AnchorMax() const { return _anchorMax; }
    void SetAnchorMax(glm::vec2 anchor);
    void SetAnchors(glm::vec2 anchorMin, glm::vec2 anchorMax);
    glm::vec2 Pivot() const { return _pivot; }
    void SetPivot(glm::vec2 pivot);
    glm::vec2 SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(glm::vec2 sizeDelta);

    glm::vec2 AnchoredPosition() const;
    void SetAnchoredPosition(glm::vec2 position);
    glm::vec2 OffsetMin() const { return AnchoredPosition() - _sizeDelta * _pivot; }
    void SetOffsetMin(glm::vec2 offset);
    glm::vec2 OffsetMax() const { return AnchoredPosition() + _sizeDelta * (glm::vec2(1.0f) - _pivot); }
    void SetOffsetMax(glm::vec2 offset);

    // The actual size, and the rectangle around the pivot in local units.
    glm::vec2 Size() const;
    // Sets the actual size along one axis whatever the anchors span.
    void SetSize(glm::vec2 size);
    LocalRect GetRect() const;

    // The parent's rectangle (zero-sized at the parent's origin when the
    // parent has none).
    RectTransform* ParentRect() const;

    // Where a screen point falls on this element's plane, in local units,
    // looking straight into the screen. Empty when the element is seen edge
    // on or is scaled to nothing.
    std::optional<glm::vec2> ScreenToLocal(glm::vec2 screenPoint) const;
    bool ContainsScreenPoint(glm::vec2 screenPoint) const;

private:
    friend struct UiTypeRegistration;
    static LocalRect RectFor(glm::vec2 size, glm::vec2 pivot) { return {-pivot * size, size}; }
    glm::vec2 SizeWithin(glm::vec2 parentSize) const { return parentSize * (_anchorMax - _anchorMin) + _sizeDelta; }
    glm::vec2 ReferenceWithin(const LocalRect& parentRect) const;
    LocalRect ParentLocalRect() const;
    void SetLocalXY(glm::vec2 xy);
    // Puts the children back at their anchored positions after this
    // rectangle changed from `oldRect`.
    void KeepChildrenAnchored(const LocalRect& oldRect);
    template <class Change>
    void ChangeShape(Change&& change);

    glm::vec2 _anchorMin{0.5f};
    glm::vec2 _anchorMax{0.5f};
    glm::vec2 _pivot{0.5f};
    glm::vec2 _sizeDelta{100.0f};
};

}  // namespace Platform
