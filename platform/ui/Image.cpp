/*
 * Limits the fill amount and cuts the drawn rectangle down along one axis for straight fills.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace Platform {

void Image::SetFillAmount(float amount) { _fillAmount = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f); }

LocalRect Image::FilledRect() {
    LocalRect rect = GetRectTransform().GetRect();
    if (_type != ImageType::Filled || _fillMethod == FillMethod::Radial360) return rect;
    const int axis = _fillMethod == FillMethod::Horizontal ? 0 : 1;
    const float full = rect.size[axis];
    rect.size[axis] = full * _fillAmount;
    // With width 200, amount 0.25 and origin 1, the width becomes 50 and min moves right by 150,
    // keeping the right edge in place.
    if (_fillOrigin == 1) rect.min[axis] += full - rect.size[axis];
    return rect;
}

}  // namespace Platform
