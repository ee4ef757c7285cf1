/*
 * Arms the button when a press goes down and runs the click only if it is still armed, so the
 * click must arrive before the pointer-up that disarms it. Click checks interactability again,
 * since it can change during the press.
 */
#include "platform/ui/Button.h"

#include "platform/audio/Audio.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/PanelGroup.h"
#include "platform/ui/RectTransform.h"

namespace Platform {

void Button::SetInteractable(bool interactable) {
    _interactable = interactable;
    if (!interactable) _pressed = false;
}

bool Button::IsInteractable() const {
    return _interactable && IsActiveAndEnabled() && PanelGroup::AllowsInteraction(GetSceneObject());
}

bool Button::Click() {
    if (!IsInteractable()) return false;
    if (!_clickSound.empty()) Services::Audio::Instance().PlayEffect(_clickSound);
    // Comes last: no member is read afterwards, as a callback may disable the button.
    _onClick.Invoke();
    return true;
}

RectTransform& Button::GetRectTransform() { return RectTransform::Ensure(GetSceneObject()); }

void Button::OnPointerDown(glm::vec2) { _pressed = IsInteractable(); }

void Button::OnPointerClick(glm::vec2) {
    if (_pressed) Click();
}

void Button::OnPointerUp(glm::vec2) { _pressed = false; }

}  // namespace Platform
