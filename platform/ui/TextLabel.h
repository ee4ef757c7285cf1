#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/Graphic.h"

namespace Platform {

struct UiTypeRegistration;

enum class TextAlignment : std::uint8_t { Left, Center, Right };

// A line or block of text drawn in the label's colour at a font size in
// canvas units; the window's text renderer lays it out in the rectangle.
class TextLabel final : public Graphic {
public:
    const std::string& Text() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    float FontSize() const { return _fontSize; }
    void SetFontSize(float size) { _fontSize = size; }
    TextAlignment Alignment() const { return _alignment; }
    void SetAlignment(TextAlignment alignment) { _alignment = alignment; }

private:
    friend struct UiTypeRegistration;
    std::string _text;
    float _fontSize = 36.0f;
    TextAlignment _alignment = TextAlignment::Center;
};

}  // namespace Platform
