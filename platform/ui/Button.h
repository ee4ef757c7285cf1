#pragma once

#include <string>
#include <string_view>

#include "platform/content/InspectorEvent.h"
#include "platform/runtime/Behaviour.h"
#include "platform/ui/PointerHandler.h"

namespace Platform {

class RectTransform;
struct UiTypeRegistration;

// A pressable element. A click is a press that goes down on the button and
// comes up over it again, as on phones: sliding off before lifting cancels
// it. Clicks run the click event's callbacks.
//
// A button that is not interactable ignores presses but still covers what
// lies beneath it (a greyed-out button never lets a tap fall through to
// another one), as common interface toolkits do.
//
// The click event runs the calls bound in the level data, then the
// listeners code adds. A click plays the button's sound effect (by default
// the tap every button shares; none when the level data empties it).
class Button final : public Behaviour, public PointerHandler {
public:
    static constexpr std::string_view defaultClickSound = "ButtonTap";

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable);
    // Interactable, active and enabled, and no panel group above forbids it.
    bool IsInteractable() const;
    // Between a press on it and its release.
    bool IsPressed() const { return _pressed; }

    InspectorEvent& OnClick() { return _onClick; }
    // A click from code (a bot, a test): runs the callbacks if the button is
    // interactable; returns whether it did.
    bool Click();

    RectTransform& GetRectTransform();

    bool TakesPointer() const override { return IsActiveAndEnabled(); }
    void OnPointerDown(glm::vec2 position) override;
    void OnPointerUp(glm::vec2 position) override;
    void OnPointerClick(glm::vec2 position) override;
    void OnDisable() override { _pressed = false; }

private:
    friend struct UiTypeRegistration;
    bool _interactable = true;
    bool _pressed = false;
    InspectorEvent _onClick;
    std::string _clickSound{defaultClickSound};
};

}  // namespace Platform
