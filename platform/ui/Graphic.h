#pragma once

#include <glm/vec4.hpp>

#include "platform/runtime/Behaviour.h"

namespace Platform {

class RectTransform;

// Something an interface element draws over its rectangle: a picture or a
// text. Colours are red, green, blue and alpha in [0, 1].
//
// A graphic that is a pointer target (the default) takes presses over its
// rectangle, even where it is transparent: the press goes to the nearest
// button at or above it, or, when there is none, is swallowed. Turn it off
// for decorations that must let presses through.
class Graphic : public Behaviour {
public:
    const glm::vec4& Color() const { return _color; }
    void SetColor(const glm::vec4& color) { _color = color; }
    // Keeps red, green and blue.
    void SetAlpha(float alpha) { _color.a = alpha; }
    bool PointerTarget() const { return _pointerTarget; }
    void SetPointerTarget(bool target) { _pointerTarget = target; }

    // The colour as drawn: alpha times the opacity of the panel groups above.
    glm::vec4 EffectiveColor() const;
    RectTransform& GetRectTransform();

protected:
    Graphic() = default;

private:
    glm::vec4 _color{1.0f};
    bool _pointerTarget = true;
};

}  // namespace Platform
