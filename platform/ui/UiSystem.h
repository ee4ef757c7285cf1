#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/runtime/Handle.h"

namespace Platform {

class Canvas;
class Component;
class FitInParent;
class FloatingJoystick;
class Input;
class PointerHandler;
class Runtime;
class SceneObject;
class Transform;
class VerticalLayout;

// The interface's part of the frame, once per runtime (Runtime::GetService).
// Canvases, layouts and joysticks sign in while enabled.
//
// Right after the input poll it fits the overlay canvases to the screen,
// then the groups fitted into their parents (outer ones first), runs the
// layouts, and hands the pointer to the interface:
//   - a press goes to the topmost pointer target under it (layers by sort
//     order, then hierarchy order, later siblings on top; only overlay
//     canvases take the pointer), and from there to the nearest pointer
//     handler (a button, a joystick) at or above that target. A target with
//     no handler, or a handler that refuses (a button that is not
//     interactable), swallows the press: nothing beneath it gets it. A
//     disabled button is not there, though its picture still covers;
//   - while held, the handler that took the press gets the drags, and the
//     release; a release over that same handler is a click as well;
//   - then joysticks that no press holds read the keyboard.
// At the Render phase it fits and lays out once more, so what is drawn is
// current; a renderer that runs before it may call UpdateLayout itself.
class UiSystem {
public:
    explicit UiSystem(Runtime& runtime);
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;
    ~UiSystem();

    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);
    void Register(VerticalLayout& layout);
    void Unregister(VerticalLayout& layout);
    void Register(FitInParent& fit);
    void Unregister(FitInParent& fit);
    void Register(FloatingJoystick& joystick);
    void Unregister(FloatingJoystick& joystick);

    // The shown overlay layers, topmost first: higher sort order first, and
    // for equal orders the canvas enabled later first.
    std::vector<Canvas*> Layers() const;
    void UpdateLayout();

    // Strips of the screen, in pixels, kept clear of the game's interface
    // (a banner ad's): layers fit between them unless they cover the whole
    // screen. Laid out anew at once.
    void KeepEdges(float bottom, float top);
    float KeptAtBottom() const { return _keptBottom; }
    float KeptAtTop() const { return _keptTop; }

    // The topmost pointer target under a screen point, or null.
    SceneObject* Raycast(glm::vec2 screenPoint) const;
    // The handler a press at that point would go to, or null (nothing
    // there, or swallowed by a target that has no handler).
    PointerHandler* HandlerAt(glm::vec2 screenPoint) const;
    // Whether the interface covers the point, so the game can ignore taps
    // meant for it.
    bool IsPointerOverInterface(glm::vec2 screenPoint) const { return Raycast(screenPoint) != nullptr; }

    // The pointer and keyboard part of the frame; the input-poll system.
    void HandleInput(const Input& input);

private:
    PointerHandler* ActivePress() const;
    void Press(glm::vec2 position);
    void Release(glm::vec2 position);

    Runtime& _runtime;
    std::uint64_t _inputSystem = 0;
    std::uint64_t _renderSystem = 0;
    std::vector<Handle<Canvas>> _canvases;
    std::vector<Handle<VerticalLayout>> _layouts;
    std::vector<Handle<FitInParent>> _fits;
    std::vector<Handle<FloatingJoystick>> _joysticks;
    Handle<Component> _press;
    float _keptBottom = 0.0f;
    float _keptTop = 0.0f;
};

}  // namespace Platform
