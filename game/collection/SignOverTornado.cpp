#include "game/collection/SignOverTornado.h"

#include <algorithm>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Camera.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace {

// An element's rectangle on the screen, in pixels.
struct ScreenBox {
    glm::vec2 min{0.0f}, max{0.0f};
    bool Overlaps(const ScreenBox& other) const {
        return min.x < other.max.x && other.min.x < max.x && min.y < other.max.y && other.min.y < max.y;
    }
};

ScreenBox BoxOf(const Platform::RectTransform& rect) {
    const Platform::LocalRect local = rect.GetRect();
    const Platform::Transform& transform = rect.GetTransform();
    const glm::vec3 a = transform.TransformPoint({local.min, 0.0f});
    const glm::vec3 b = transform.TransformPoint({local.Max(), 0.0f});
    return {glm::min(glm::vec2(a), glm::vec2(b)), glm::max(glm::vec2(a), glm::vec2(b))};
}

// The layer an element is drawn on; its rectangle is the safe area.
Platform::Canvas* LayerOf(const Platform::Transform& element) {
    for (const Platform::Transform* at = &element; at; at = at->Parent()) {
        auto* canvas = at->GetSceneObject().GetComponent<Platform::Canvas>();
        if (canvas && canvas->IsRootOverlay()) return canvas;
    }
    return nullptr;
}

// The shortest way for a box at `centre` out of `control`, `gap` beyond it:
// sideways or down, as up is the top bar's.
glm::vec2 OutOf(const ScreenBox& control, glm::vec2 centre, glm::vec2 half, float gap) {
    const float left = control.min.x - gap - half.x - centre.x;
    const float right = control.max.x + gap + half.x - centre.x;
    const float down = control.min.y - gap - half.y - centre.y;
    if (-down <= std::min(-left, right)) return {0.0f, down};
    return {-left <= right ? left : right, 0.0f};
}

}  // namespace

void SignOverTornado::OnEnable() { Place(); }

void SignOverTornado::LateUpdate() { Place(); }

void SignOverTornado::Place() {
    const Platform::Camera* camera = Platform::Camera::Main();
    auto* rect = GetSceneObject().GetComponent<Platform::RectTransform>();
    Platform::Canvas* layer = LayerOf(GetTransform());
    if (!target || !camera || !rect || !layer || !GetTransform().Parent()) return;
    const glm::vec3 point = camera->WorldToScreenPoint(target->Position());
    // Behind the camera the projection means nothing: the sign stays put.
    if (point.z <= 0.0f) return;

    // Pixels per canvas unit, from the parent: the sign's own scale pops.
    const glm::mat4& parent = GetTransform().Parent()->LocalToWorldMatrix();
    const float scale = glm::length(glm::vec3(parent[1]));
    const glm::vec2 half = rect->Size() * scale * 0.5f;
    const float edge = margin * scale;
    const ScreenBox area = BoxOf(layer->GetRectTransform());
    float top = area.max.y - edge;
    if (ceiling) top = std::min(top, BoxOf(*ceiling).max.y);
    const auto inside = [&](glm::vec2 c) {
        const glm::vec2 low = area.min + edge + half;
        const glm::vec2 high(area.max.x - edge - half.x, top - half.y);
        return glm::vec2(std::clamp(c.x, low.x, std::max(low.x, high.x)),
                         std::clamp(c.y, low.y, std::max(low.y, high.y)));
    };

    glm::vec2 centre = inside({point.x, point.y + lift * scale + half.y});
    // Clear of every control shown (the shop's button, the settings gear);
    // a step off one may land on a neighbour, so a few rounds.
    std::vector<ScreenBox> controls;
    for (const Platform::Button* button : GetSceneObject().GetRuntime().FindObjectsOfType<Platform::Button>()) {
        const Platform::Canvas* its = LayerOf(button->GetTransform());
        const auto* control = button->GetSceneObject().GetComponent<Platform::RectTransform>();
        if (button->IsActiveAndEnabled() && control && its && its->IsShown()) controls.push_back(BoxOf(*control));
    }
    constexpr int rounds = 3;
    for (int round = 0; round < rounds; ++round) {
        bool moved = false;
        for (const ScreenBox& box : controls)
            if (box.Overlaps({centre - half, centre + half})) {
                centre = inside(centre + OutOf(box, centre, half, edge));
                moved = true;
            }
        if (!moved) break;
    }
    const glm::vec3 at = GetTransform().Position();
    GetTransform().SetPosition({centre.x, centre.y, at.z});
}
