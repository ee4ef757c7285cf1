#pragma once

#include "platform/content/InspectorEvent.h"

#include <cstdint>

#include <glm/vec2.hpp>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"

namespace Platform {

struct UiTypeRegistration;

class Input;

enum class JoystickAxes : std::uint8_t { Both, Horizontal, Vertical };

// The on-screen stick that appears where a press lands. The behaviour sits
// on the area that takes presses (its own rectangle); `background` is the
// stick's base, shown only while it is held and placed where the press went
// down, and `handle` the knob inside it.
//
// Dragging away from the base's centre by its radius (half its size) gives
// a full axis; farther away the input keeps its direction at length 1. An
// input no longer than the dead zone (a fraction of the radius) reads as
// zero. The knob follows the input up to `handleRange` radii. Snapping turns
// an axis into -1, 0 or 1 by the eight main directions.
//
// While no press holds it, the arrow keys or W A S D drive it (length 1 at
// most, diagonals included), else a game controller's stick. Releasing it,
// by the pointer or by a call to OnPointerUp(), puts the knob back in the
// centre and both axes to 0.
class FloatingJoystick final : public Behaviour, public PointerHandler {
public:
    float Horizontal() const;
    float Vertical() const;
    glm::vec2 Direction() const { return {Horizontal(), Vertical()}; }
    bool IsHeld() const { return _held; }

    RectTransform* Background() const { return _background.Get(); }
    void SetBackground(RectTransform* background) { _background = background; }
    RectTransform* HandleRect() const { return _handle.Get(); }
    void SetHandle(RectTransform* handle) { _handle = handle; }
    float HandleRange() const { return _handleRange; }
    void SetHandleRange(float range) { _handleRange = range; }
    float DeadZone() const { return _deadZone; }
    void SetDeadZone(float deadZone) { _deadZone = deadZone; }
    JoystickAxes Axes() const { return _axes; }
    void SetAxes(JoystickAxes axes) { _axes = axes; }
    bool SnapX() const { return _snapX; }
    void SetSnapX(bool snap) { _snapX = snap; }
    bool SnapY() const { return _snapY; }
    void SetSnapY(bool snap) { _snapY = snap; }

    // Release without a pointer: the game's call when it takes control away.
    void OnPointerUp();
    // Runs when a finger comes down on the joystick's area, for the level
    // data (a "tap to start" hint that goes at the first touch).
    InspectorEvent& OnPress() { return _onPress; }
    // Runs when the input leaves rest, by any means (a drag, a key, a stick),
    // for the level data (the hint on how to steer, gone at the first move).
    InspectorEvent& OnSteer() { return _onSteer; }
    // The keyboard's and the controller's part, once per frame (the
    // interface system calls it).
    void ReadKeys(const Input& input);

    bool TakesPointer() const override { return IsActiveAndEnabled(); }
    void OnPointerDown(glm::vec2 position) override;
    void OnDrag(glm::vec2 position) override;
    void OnPointerUp(glm::vec2) override { OnPointerUp(); }

    // A joystick that comes on starts released, its base hidden.
    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct UiTypeRegistration;
    float Snap(float value, int axis) const;
    void SetInput(glm::vec2 input);

    Handle<RectTransform> _background;
    Handle<RectTransform> _handle;
    InspectorEvent _onPress;
    InspectorEvent _onSteer;
    float _handleRange = 1.0f;
    float _deadZone = 0.0f;
    JoystickAxes _axes = JoystickAxes::Both;
    bool _snapX = false;
    bool _snapY = false;

    glm::vec2 _input{0.0f};
    bool _held = false;
    bool _keysMoved = false;
};

}  // namespace Platform
