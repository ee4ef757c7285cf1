#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/Graphic.h"

namespace Platform {

class Strings;
struct UiTypeRegistration;

enum class TextAlignment : std::uint8_t { Left, Center, Right };

// A line or block of text drawn in the label's colour at a font size in
// canvas units; the window's text renderer lays it out in the rectangle.
class TextLabel final : public Graphic {
public:
    // A label with a text key shows the key's text in the language in use,
    // read again when the language changes; a text set by code replaces it.
    const std::string& Text() const;
    void SetText(std::string text) {
        _text = std::move(text);
        _textKey.clear();
    }
    const std::string& TextKey() const { return _textKey; }
    void SetTextKey(std::string key) {
        _textKey = std::move(key);
        _version = 0;
    }
    float FontSize() const { return _fontSize; }
    void SetFontSize(float size) { _fontSize = size; }
    TextAlignment Alignment() const { return _alignment; }
    void SetAlignment(TextAlignment alignment) { _alignment = alignment; }

private:
    friend struct UiTypeRegistration;
    mutable std::string _text;
    std::string _textKey;
    // The runtime's texts, found at the first read: a label lives in one
    // runtime, and looking them up for every label every frame would cost.
    mutable const Strings* _strings = nullptr;
    // The interface texts' version _text was read at.
    mutable std::uint64_t _version = 0;
    float _fontSize = 36.0f;
    TextAlignment _alignment = TextAlignment::Center;
};

}  // namespace Platform
