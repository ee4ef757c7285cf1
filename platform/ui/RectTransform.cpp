/*
 * Derives an element's rectangle and anchored position on each call from its Transform, anchors,
 * pivot and size delta. Size asks the parent for its rectangle, which asks its own parent in turn,
 * until a parent without a RectTransform counts as zero-sized. Changes to anchors, pivot and size
 * delta go through ChangeShape, which restores the element's anchored position and then repairs
 * those of its children. ScreenToLocal inverts the transform for pointer tests.
 */
#include "platform/ui/RectTransform.h"

#include <cmath>

#include <glm/glm.hpp>
#include <glm/mat4x4.hpp>

#include "platform/runtime/SceneObject.h"

namespace Platform {

RectTransform& RectTransform::Ensure(SceneObject& object) {
    if (auto* existing = object.GetComponent<RectTransform>()) return *existing;
    return object.AddComponent<RectTransform>();
}

RectTransform* RectTransform::ParentRect() const {
    const Transform* parent = GetTransform().Parent();
    return parent ? parent->GetSceneObject().GetComponent<RectTransform>() : nullptr;
}

LocalRect RectTransform::ParentLocalRect() const {
    const RectTransform* parent = ParentRect();
    return parent ? parent->GetRect() : LocalRect{};
}

// For a parent rectangle from -200 to 200 along x, with anchors 0 and 0.5 and pivot 0.5, the mix
// is 0.25 and the reference is -200 + 400 * 0.25 = -100.
glm::vec2 RectTransform::ReferenceWithin(const LocalRect& parentRect) const {
    // The anchor point the pivot is measured from: the spot inside the
    // anchors' span that the pivot's fraction picks.
    return parentRect.min + parentRect.size * glm::mix(_anchorMin, _anchorMax, _pivot);
}

glm::vec2 RectTransform::Size() const { return SizeWithin(ParentLocalRect().size); }

LocalRect RectTransform::GetRect() const { return RectFor(Size(), _pivot); }

glm::vec2 RectTransform::AnchoredPosition() const {
    return glm::vec2(GetTransform().LocalPosition()) - ReferenceWithin(ParentLocalRect());
}

void RectTransform::SetLocalXY(glm::vec2 xy) {
    Transform& transform = GetTransform();
    const glm::vec3 local = transform.LocalPosition();
    if (local.x != xy.x || local.y != xy.y) transform.SetLocalPosition({xy.x, xy.y, local.z});
}

void RectTransform::SetAnchoredPosition(glm::vec2 position) {
    SetLocalXY(ReferenceWithin(ParentLocalRect()) + position);
}

template <class Change>
void RectTransform::ChangeShape(Change&& change) {
    // Both values must be read before the change, since they are computed from the very fields it
    // overwrites.
    const glm::vec2 anchored = AnchoredPosition();
    const LocalRect oldRect = GetRect();
    change();
    SetAnchoredPosition(anchored);
    KeepChildrenAnchored(oldRect);
}

void RectTransform::KeepChildrenAnchored(const LocalRect& oldRect) {
    const LocalRect newRect = GetRect();
    // The rectangle's min holds the pivot's effect, so a pivot change alone still counts as a
    // difference. Stopping here also ends the recursion at children whose rectangle did not
    // change.
    if (newRect == oldRect) return;
    for (const Transform* child : GetTransform().Children()) {
        auto* rect = child->GetSceneObject().GetComponent<RectTransform>();
        if (!rect) continue;
        // Measured against the old rectangle because the child has not moved yet;
        // AnchoredPosition() would already use the parent's new one.
        const glm::vec2 anchored = glm::vec2(child->LocalPosition()) - rect->ReferenceWithin(oldRect);
        // Rebuilt from the parent's old size, as the child's GetRect() now gives its new shape.
        // The recursive call needs the old one to compare with.
        const LocalRect oldChildRect = RectFor(rect->SizeWithin(oldRect.size), rect->_pivot);
        rect->SetLocalXY(rect->ReferenceWithin(newRect) + anchored);
        rect->KeepChildrenAnchored(oldChildRect);
    }
}

void RectTransform::SetAnchorMin(glm::vec2 anchor) {
    ChangeShape([&] { _anchorMin = anchor; });
}

void RectTransform::SetAnchorMax(glm::vec2 anchor) {
    ChangeShape([&] { _anchorMax = anchor; });
}

void RectTransform::SetAnchors(glm::vec2 anchorMin, glm::vec2 anchorMax) {
    ChangeShape([&] {
        _anchorMin = anchorMin;
        _anchorMax = anchorMax;
    });
}

void RectTransform::SetPivot(glm::vec2 pivot) {
    ChangeShape([&] { _pivot = pivot; });
}

void RectTransform::SetSizeDelta(glm::vec2 sizeDelta) {
    ChangeShape([&] { _sizeDelta = sizeDelta; });
}

// Only the difference goes into the size delta, so the anchors' span drops out: with a span of 400
// and a delta of -100 the size is 300, and asking for 350 makes the delta -50.
void RectTransform::SetSize(glm::vec2 size) { SetSizeDelta(_sizeDelta + (size - Size())); }

void RectTransform::SetOffsetMin(glm::vec2 offset) {
    const glm::vec2 change = offset - OffsetMin();
    // Moves the lower-left corner and leaves the upper-right one in place. With pivot 0.5 and a
    // change of 10, the size delta drops by 10 and the pivot moves by 5, so OffsetMin gains 10 and
    // OffsetMax stays the same.
    const glm::vec2 anchored = AnchoredPosition() + change * (glm::vec2(1.0f) - _pivot);
    SetSizeDelta(_sizeDelta - change);
    // Must follow SetSizeDelta, which puts the previous anchored position back.
    SetAnchoredPosition(anchored);
}

void RectTransform::SetOffsetMax(glm::vec2 offset) {
    const glm::vec2 change = offset - OffsetMax();
    // The pivot moves by its own fraction of the growth, which holds the lower-left corner still.
    const glm::vec2 anchored = AnchoredPosition() + change * _pivot;
    SetSizeDelta(_sizeDelta + change);
    SetAnchoredPosition(anchored);
}

std::optional<glm::vec2> RectTransform::ScreenToLocal(glm::vec2 screenPoint) const {
    // A local point (u, v) of the element's plane lands on the screen at
    // u * xAxis + v * yAxis + origin (x and y of the world, which is the
    // screen for overlay canvases); the depth plays no part.
    const glm::mat4& toWorld = GetTransform().LocalToWorldMatrix();
    const glm::vec2 xAxis(toWorld[0]), yAxis(toWorld[1]), origin(toWorld[3]);
    const float determinant = xAxis.x * yAxis.y - yAxis.x * xAxis.y;
    const float scale = glm::length(xAxis) * glm::length(yAxis);
    // The limit is relative to the axes' lengths, so a tiny but well-formed element still
    // converts. Zero scale needs its own test, because 0 < 0 is false and the division would
    // follow.
    if (scale == 0.0f || std::abs(determinant) < 1e-6f * scale) return std::nullopt;
    const glm::vec2 offset = screenPoint - origin;
    return glm::vec2(offset.x * yAxis.y - yAxis.x * offset.y, xAxis.x * offset.y - offset.x * xAxis.y) / determinant;
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screenPoint) const {
    const std::optional<glm::vec2> local = ScreenToLocal(screenPoint);
    return local && GetRect().Contains(*local);
}

}  // namespace Platform
