/*
 * Puts a message and its color on the label, optionally tweens to a second color, and removes the
 * text's whole scene object when told.
 */
#include "framework/effects/FloatingText.h"

#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiTweens.h"

namespace Nolvo::Genericsystems {

void FloatingText::Build(const std::string& txt, const Platform::Color& c, const Platform::Color& targetColor,
                         float duration) {
    // The starting color is set before the tween towards `targetColor` begins.
    Build(txt, c);
    Platform::TweenColor(*text, targetColor, duration);
}

void FloatingText::Build(const std::string& txt, const Platform::Color& c) {
    text->SetText(txt);
    text->SetColor(c);
}

void FloatingText::DestroyText() { GetSceneObject().GetRuntime().Destroy(GetSceneObject()); }

}  // namespace Nolvo::Genericsystems
