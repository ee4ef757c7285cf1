#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace Platform {

struct UiTypeRegistration;

enum class ImageType : std::uint8_t {
    Simple,  // the sprite stretched over the rectangle
    Sliced,  // corners kept, middle stretched
    Filled,  // only the fill amount of it shown (bars, timers)
};

enum class FillMethod : std::uint8_t { Horizontal, Vertical, Radial360 };

// Where a fill starts: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top;
// Radial360 0 bottom, 1 right, 2 top, 3 left.
using FillOrigin = std::uint8_t;

// A picture: a sprite named as in the content's sprite list, tinted by the
// colour (white shows it as it is).
class Image final : public Graphic {
public:
    const std::string& Sprite() const { return _sprite; }
    void SetSprite(std::string sprite) { _sprite = std::move(sprite); }

    ImageType Type() const { return _type; }
    void SetType(ImageType type) { _type = type; }
    FillMethod GetFillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod method) { _fillMethod = method; }
    FillOrigin GetFillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(FillOrigin origin) { _fillOrigin = origin; }
    bool FillClockwise() const { return _fillClockwise; }
    void SetFillClockwise(bool clockwise) { _fillClockwise = clockwise; }

    // The shown part of a filled image, in [0, 1]. Values outside are
    // clamped; not a number (a bar of 0 out of 0) reads as empty.
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);

    // The part of the rectangle drawn, in local units: all of it, except for
    // horizontal and vertical fills of a filled image.
    LocalRect FilledRect();

private:
    friend struct UiTypeRegistration;
    std::string _sprite;
    ImageType _type = ImageType::Simple;
    FillMethod _fillMethod = FillMethod::Horizontal;
    FillOrigin _fillOrigin = 0;
    bool _fillClockwise = true;
    float _fillAmount = 1.0f;
};

}  // namespace Platform
