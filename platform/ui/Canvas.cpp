#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/Runtime.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace Platform {

float Canvas::ScaleFactorFor(glm::vec2 screenSize) const {
    if (_referenceResolution.x <= 0.0f || _referenceResolution.y <= 0.0f || screenSize.x <= 0.0f ||
        screenSize.y <= 0.0f)
        return 1.0f;
    // Blending in log space keeps a 2x wider and 2x shorter screen at 1x
    // for a half-way match, which a straight average would not.
    const float match = std::clamp(_matchWidthOrHeight, 0.0f, 1.0f);
    const float logWidth = std::log2(screenSize.x / _referenceResolution.x);
    const float logHeight = std::log2(screenSize.y / _referenceResolution.y);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

bool Canvas::IsRootOverlay() const {
    if (_renderMode != CanvasRenderMode::ScreenOverlay) return false;
    for (const Transform* t = GetTransform().Parent(); t; t = t->Parent())
        if (const auto* outer = t->GetSceneObject().GetComponent<Canvas>(); outer && outer->Enabled()) return false;
    return true;
}

RectTransform& Canvas::GetRectTransform() { return RectTransform::Ensure(GetSceneObject()); }

void Canvas::FitToScreen(glm::vec2 screen, float bottom, float top) {
    if (!IsRootOverlay()) return;
    if (_wholeScreen) bottom = top = 0.0f;
    // The kept strips never take more than half the screen between them.
    const float kept = std::min(bottom + top, screen.y * 0.5f);
    if (kept < bottom + top) bottom *= kept / (bottom + top);
    const glm::vec2 screenSize(screen.x, screen.y - kept);
    const float scale = ScaleFactorFor(screenSize);
    RectTransform& rect = GetRectTransform();
    Transform& transform = GetTransform();
    const glm::vec3 centre(screenSize.x * 0.5f, bottom + screenSize.y * 0.5f, 0.0f);
    if (transform.Position() != centre) transform.SetPosition(centre);
    if (transform.Rotation() != glm::quat(1.0f, 0.0f, 0.0f, 0.0f))
        transform.SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (transform.LocalScale() != glm::vec3(scale)) transform.SetLocalScale(glm::vec3(scale));
    if (rect.Pivot() != glm::vec2(0.5f)) rect.SetPivot(glm::vec2(0.5f));
    const glm::vec2 size = screenSize / scale;
    if (rect.Size() != size) rect.SetSize(size);
}

void Canvas::OnEnable() {
    Runtime& runtime = GetSceneObject().GetRuntime();
    runtime.GetService<UiSystem>().Register(*this);
    // Fitted at once, so behaviours below that note positions when they
    // wake see the places they will have on this screen.
    const Input& input = runtime.GetInput();
    const UiSystem& system = runtime.GetService<UiSystem>();
    FitToScreen({static_cast<float>(input.ScreenWidth()), static_cast<float>(input.ScreenHeight())},
                system.KeptAtBottom(), system.KeptAtTop());
}

void Canvas::OnDisable() { GetSceneObject().GetRuntime().GetService<UiSystem>().Unregister(*this); }

}  // namespace Platform
