#pragma once

#include "platform/content/Color.h"
#include "platform/runtime/Behaviour.h"

namespace Platform {

class RectTransform;
struct UiTypeRegistration;

// Something an interface element draws over its rectangle: a picture or a
// text. Colours are red, green, blue and alpha in [0, 1].
//
// A graphic that is a pointer target (the default) takes presses over its
// rectangle, even where it is transparent: the press goes to the nearest
// button at or above it, or, when there is none, is swallowed. Turn it off
// for decorations that must let presses through.
class Graphic : public Behaviour {
public:
    const Color& GetColor() const { return _color; }
    void SetColor(const Color& color) { _color = color; }
    // Keeps red, green and blue.
    void SetAlpha(float alpha) { _color.a = alpha; }
    bool PointerTarget() const { return _pointerTarget; }
    void SetPointerTarget(bool target) { _pointerTarget = target; }

    // The colour as drawn: alpha times the opacity of the panel groups above.
    Color EffectiveColor() const;
    RectTransform& GetRectTransform();

protected:
    Graphic() = default;

private:
    friend struct UiTypeRegistration;
    Color _color;
    bool _pointerTarget = true;
};

}  // namespace Platform
