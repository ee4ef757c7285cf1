#include "game/collection/SignOverTornado.h"

#include <algorithm>

#include <glm/glm.hpp>

#include "platform/render/Camera.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace {

// An element's rectangle on the screen, in pixels.
struct ScreenBox {
    glm::vec2 min{0.0f}, max{0.0f};
};

ScreenBox BoxOf(const Platform::RectTransform& rect) {
    const Platform::LocalRect local = rect.GetRect();
    const Platform::Transform& transform = rect.GetTransform();
    const glm::vec3 a = transform.TransformPoint({local.min, 0.0f});
    const glm::vec3 b = transform.TransformPoint({local.Max(), 0.0f});
    return {glm::min(glm::vec2(a), glm::vec2(b)), glm::max(glm::vec2(a), glm::vec2(b))};
}

// The layer the element is drawn on: its rectangle is the safe area.
const Platform::RectTransform* SafeAreaOf(const Platform::Transform& element) {
    for (const Platform::Transform* at = element.Parent(); at; at = at->Parent()) {
        const auto* canvas = at->GetSceneObject().GetComponent<Platform::Canvas>();
        if (canvas && canvas->IsRootOverlay()) return at->GetSceneObject().GetComponent<Platform::RectTransform>();
    }
    return nullptr;
}

}  // namespace

void SignOverTornado::OnEnable() { Place(); }

void SignOverTornado::LateUpdate() { Place(); }

void SignOverTornado::Place() {
    const Platform::Camera* camera = Platform::Camera::Main();
    auto* rect = GetSceneObject().GetComponent<Platform::RectTransform>();
    const Platform::RectTransform* safeArea = SafeAreaOf(GetTransform());
    if (!target || !camera || !rect || !safeArea || !GetTransform().Parent()) return;
    const glm::vec3 point = camera->WorldToScreenPoint(target->Position());
    // Behind the camera the projection means nothing: the sign stays put.
    if (point.z <= 0.0f) return;

    // Pixels per canvas unit, from the parent: the sign's own scale pops.
    const glm::mat4& parent = GetTransform().Parent()->LocalToWorldMatrix();
    const float scale = glm::length(glm::vec3(parent[1]));
    const glm::vec2 half = rect->Size() * scale * 0.5f;
    const float edge = margin * scale;
    const ScreenBox area = BoxOf(*safeArea);
    float top = area.max.y - edge;
    if (ceiling) top = std::min(top, BoxOf(*ceiling).max.y);

    glm::vec2 centre(point.x, point.y + lift * scale + half.y);
    centre.x = std::clamp(centre.x, area.min.x + edge + half.x,
                          std::max(area.min.x + edge + half.x, area.max.x - edge - half.x));
    centre.y = std::clamp(centre.y, area.min.y + edge + half.y, std::max(area.min.y + edge + half.y, top - half.y));
    const glm::vec3 at = GetTransform().Position();
    GetTransform().SetPosition({centre.x, centre.y, at.z});
}
