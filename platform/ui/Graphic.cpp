/*
 * Works out the drawn alpha on each call from the graphic's own colour and the panel groups that
 * govern its object.
 */
#include "platform/ui/Graphic.h"

#include "platform/runtime/SceneObject.h"
#include "platform/ui/PanelGroup.h"
#include "platform/ui/RectTransform.h"

namespace Platform {

Color Graphic::EffectiveColor() const {
    Color color = _color;
    color.a *= PanelGroup::EffectiveOpacity(GetSceneObject());
    return color;
}

RectTransform& Graphic::GetRectTransform() { return RectTransform::Ensure(GetSceneObject()); }

}  // namespace Platform
