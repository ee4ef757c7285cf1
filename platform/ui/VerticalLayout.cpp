/*
 * Stacks children by keeping a running top edge that starts below the padding and drops by each
 * child's height plus the spacing. Being enabled only signs the layout in with the interface
 * system, which then calls Rebuild every frame. ContentHeight walks the same children, so both
 * agree on which ones count.
 */
#include "platform/ui/VerticalLayout.h"

#include "platform/runtime/Runtime.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace Platform {

namespace {
template <class Visitor>
void ForEachLaidOutChild(const Transform& parent, Visitor&& visit) {
    // Tests the child's own active flag, not the hierarchy, so a layout under a hidden parent
    // still measures and places its children.
    for (Transform* child : parent.Children())
        if (child->GetSceneObject().ActiveSelf())
            if (auto* rect = child->GetSceneObject().GetComponent<RectTransform>()) visit(*rect);
}
}  // namespace

void VerticalLayout::Rebuild() {
    const auto* own = GetSceneObject().GetComponent<RectTransform>();
    if (!own) return;
    const LocalRect area = own->GetRect();
    const float left = area.min.x + _padding.left;
    const float right = area.Max().x - _padding.right;
    float top = area.Max().y - _padding.top;
    ForEachLaidOutChild(GetTransform(), [&](RectTransform& child) {
        if (_controlChildWidth) {
            const glm::vec2 size = child.Size();
            if (size.x != right - left) child.SetSize({right - left, size.y});
        }
        const glm::vec2 size = child.Size();
        const glm::vec2 pivot = child.Pivot();
        float x = left + pivot.x * size.x;
        if (_childAlignment == HorizontalAlignment::Center) x = (left + right) * 0.5f + (pivot.x - 0.5f) * size.x;
        if (_childAlignment == HorizontalAlignment::Right) x = right - (1.0f - pivot.x) * size.x;
        // The position is that of the pivot: with top 100, height 40 and pivot 0.5, y is 80. At
        // spacing 10 the next top is 50.
        const float y = top - (1.0f - pivot.y) * size.y;
        Transform& transform = child.GetTransform();
        const glm::vec3 local = transform.LocalPosition();
        if (local.x != x || local.y != y) transform.SetLocalPosition({x, y, local.z});
        top -= size.y + _spacing;
    });
}

float VerticalLayout::ContentHeight() const {
    float height = _padding.top + _padding.bottom;
    int count = 0;
    ForEachLaidOutChild(GetTransform(), [&](RectTransform& child) {
        height += child.Size().y;
        ++count;
    });
    // Gaps lie only between children: three at spacing 10 add 20, and none or one add nothing.
    return count > 1 ? height + _spacing * static_cast<float>(count - 1) : height;
}

void VerticalLayout::OnEnable() { GetSceneObject().GetRuntime().GetService<UiSystem>().Register(*this); }

void VerticalLayout::OnDisable() { GetSceneObject().GetRuntime().GetService<UiSystem>().Unregister(*this); }

}  // namespace Platform
