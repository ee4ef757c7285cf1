#pragma once

#include "platform/content/Color.h"
#include "platform/tween/Tween.h"

namespace Platform {

class Graphic;
class Image;
class PanelGroup;

// Tweens of interface widgets, from the value the widget has when the tween
// begins. Each is named by the widget (KillTweens(image) stops it) and ends
// silently if the widget goes away.

// The alpha of an image's or a label's colour; red, green and blue stay free.
Tween Fade(Graphic& graphic, float alpha, float duration);
// The opacity of a whole subtree.
Tween Fade(PanelGroup& group, float opacity, float duration);
// All four components of an image's or a label's colour.
Tween TweenColor(Graphic& graphic, const Color& color, float duration);
Tween TweenFillAmount(Image& image, float amount, float duration);

}  // namespace Platform
