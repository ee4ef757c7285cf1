/*
 * Builds each tween from a getter, a setter, a target and a duration, with the widget passed first
 * as its owner. The lambdas hold the widget by reference, so they rely on the tween ending when
 * the widget goes away.
 */
#include "platform/ui/UiTweens.h"

#include "platform/tween/ValueTween.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/PanelGroup.h"

namespace Platform {

Tween Fade(Graphic& graphic, float alpha, float duration) {
    return TweenFloat(
        graphic, [&graphic] { return graphic.GetColor().a; }, [&graphic](const float& a) { graphic.SetAlpha(a); },
        alpha, duration);
}

Tween Fade(PanelGroup& group, float opacity, float duration) {
    return TweenFloat(
        group, [&group] { return group.Opacity(); }, [&group](const float& o) { group.SetOpacity(o); }, opacity,
        duration);
}

Tween TweenColor(Graphic& graphic, const Color& color, float duration) {
    // The getter and setter arguments select the value tween's overload, not this function again.
    return TweenColor(
        graphic, [&graphic] { return graphic.GetColor().ToVec4(); },
        [&graphic](const glm::vec4& c) { graphic.SetColor(Color::FromVec4(c)); }, color.ToVec4(), duration);
}

Tween TweenFillAmount(Image& image, float amount, float duration) {
    return TweenFloat(
        image, [&image] { return image.FillAmount(); }, [&image](const float& f) { image.SetFillAmount(f); }, amount,
        duration);
}

}  // namespace Platform
