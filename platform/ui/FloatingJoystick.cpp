/*
 * Turns drags, keys and a controller's stick into one input vector of length at most 1. Drags and
 * the per-frame key reading both go through SetInput, which stores the vector, moves the knob and
 * reports the start of steering; a held press shuts the keys out. Snapping happens only when an
 * axis is read, so the stored input and the knob keep moving smoothly.
 */
#include "platform/ui/FloatingJoystick.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/runtime/Input.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/UiSystem.h"

namespace Platform {

namespace {
// sin 22.5 degrees: an axis of a direction nearer than that to the other
// axis snaps to 0.
constexpr float snapThreshold = 0.38268343f;

glm::vec2 KeepAxes(glm::vec2 input, JoystickAxes axes) {
    if (axes == JoystickAxes::Horizontal) input.y = 0.0f;
    if (axes == JoystickAxes::Vertical) input.x = 0.0f;
    return input;
}
}  // namespace

// With both axes in use, input (0.9, 0.3) has length 0.95 and a limit of 0.36, so x reads 1 and y
// reads 0. With a single axis, the slightest input reads as full.
float FloatingJoystick::Snap(float value, int axis) const {
    if (value == 0.0f) return 0.0f;
    const float sign = value > 0.0f ? 1.0f : -1.0f;
    if (_axes != JoystickAxes::Both) return sign;
    const float length = glm::length(_input);
    return std::abs(_input[axis]) < snapThreshold * length ? 0.0f : sign;
}

float FloatingJoystick::Horizontal() const { return _snapX ? Snap(_input.x, 0) : _input.x; }

float FloatingJoystick::Vertical() const { return _snapY ? Snap(_input.y, 1) : _input.y; }

void FloatingJoystick::SetInput(glm::vec2 input) {
    // True only when leaving exact zero, so a change of direction does not run the steer event
    // again.
    const bool started = _input == glm::vec2(0.0f) && input != glm::vec2(0.0f);
    _input = input;
    if (RectTransform* handle = _handle.Get()) {
        const RectTransform* base = _background.Get();
        const glm::vec2 radius = base ? base->Size() * 0.5f : glm::vec2(0.0f);
        handle->SetAnchoredPosition(input * radius * _handleRange);
    }
    if (started) _onSteer.Invoke();
}

void FloatingJoystick::OnPointerDown(glm::vec2 position) {
    if (!IsActiveAndEnabled()) return;
    _onPress.Invoke();
    _held = true;
    _keysMoved = false;
    if (RectTransform* base = _background.Get()) {
        const auto* area = GetSceneObject().GetComponent<RectTransform>();
        const std::optional<glm::vec2> local = area ? area->ScreenToLocal(position) : std::nullopt;
        if (local) base->GetTransform().SetPosition(GetTransform().TransformPoint({local->x, local->y, 0.0f}));
        base->GetSceneObject().SetActive(true);
    }
    // The base now sits under the press, so the drag is measured from there.
    OnDrag(position);
}

void FloatingJoystick::OnDrag(glm::vec2 position) {
    if (!_held) return;
    const RectTransform* base = _background.Get();
    if (!base) return SetInput(glm::vec2(0.0f));
    // The base's radius in screen pixels, so canvas scaling and a scaled
    // base give the same feel.
    const Transform& transform = base->GetTransform();
    const glm::vec2 radius = base->Size() * 0.5f * glm::abs(glm::vec2(transform.LossyScale()));
    if (radius.x <= 0.0f || radius.y <= 0.0f) return SetInput(glm::vec2(0.0f));
    // Axes are dropped before the length is taken: a horizontal stick dragged to (0.5, 2) gives
    // 0.5, not 0.24.
    glm::vec2 input = KeepAxes((position - glm::vec2(transform.Position())) / radius, _axes);
    const float length = glm::length(input);
    if (length <= _deadZone)
        input = glm::vec2(0.0f);
    else if (length > 1.0f)
        input /= length;
    SetInput(input);
}

void FloatingJoystick::OnPointerUp() {
    _held = false;
    _keysMoved = false;
    SetInput(glm::vec2(0.0f));
    if (RectTransform* base = _background.Get()) base->GetSceneObject().SetActive(false);
}

void FloatingJoystick::ReadKeys(const Input& input) {
    if (_held || !IsActiveAndEnabled()) return;
    // The arrows or, by position on any layout, W A S D.
    const auto held = [&](Key arrow, Key letter) { return input.GetKey(arrow) || input.GetKey(letter) ? 1.0f : 0.0f; };
    glm::vec2 keys = KeepAxes(
        {held(Key::Right, Key::D) - held(Key::Left, Key::A), held(Key::Up, Key::W) - held(Key::Down, Key::S)}, _axes);
    if (keys == glm::vec2(0.0f)) keys = KeepAxes(input.Stick(), _axes);
    if (keys != glm::vec2(0.0f)) {
        // Shortens but never lengthens: right and up together give (0.71, 0.71), while a
        // controller's 0.4 stays 0.4. The dead zone is not applied here.
        SetInput(keys / std::max(1.0f, glm::length(keys)));
        _keysMoved = true;
    } else if (_keysMoved) {
        // Written once when the keys let go; later idle frames leave the input and knob alone.
        SetInput(glm::vec2(0.0f));
        _keysMoved = false;
    }
}

void FloatingJoystick::OnEnable() {
    OnPointerUp();
    GetSceneObject().GetRuntime().GetService<UiSystem>().Register(*this);
}

void FloatingJoystick::OnDisable() {
    // Only the state: the base may be going away with this object.
    _held = false;
    _keysMoved = false;
    _input = glm::vec2(0.0f);
    GetSceneObject().GetRuntime().GetService<UiSystem>().Unregister(*this);
}

}  // namespace Platform
