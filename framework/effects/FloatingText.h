#pragma once

#include <string>

#include "platform/content/Color.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Handle.h"

namespace Platform {
class TextLabel;
}

namespace Nolvo::Genericsystems {

// A short text that shows a gain or a message where it happened.
class FloatingText : public Platform::Behaviour {
public:
    Platform::Handle<Platform::TextLabel> text;

    // Shows `txt` in `c`, then turns to `targetColor` over `duration`.
    void Build(const std::string& txt, const Platform::Color& c, const Platform::Color& targetColor, float duration);
    void Build(const std::string& txt, const Platform::Color& c);
    void DestroyText();
};

}  // namespace Nolvo::Genericsystems
