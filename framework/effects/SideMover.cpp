/*
 * Turns the pointer's travel since the drag began into a local x for the model. BeginDrag records
 * both starting points, and Update measures from them, so the position does not build up errors
 * from frame to frame.
 */
#include "framework/effects/SideMover.h"

#include <algorithm>

#include "platform/runtime/Runtime.h"

namespace Nolvo::Genericsystems::Control {

void SideMover::Start() { _screenWidth = static_cast<float>(Platform::Runtime::Current().GetInput().ScreenWidth()); }

void SideMover::BeginDrag() {
    _inputStartX = Platform::Runtime::Current().GetInput().PointerPosition().x;
    if (model) _modelStartX = model->LocalPosition().x;
}

void SideMover::EnableMovement() {
    disableMovement = false;
    BeginDrag();
}

void SideMover::DisableMovement() { disableMovement = true; }

void SideMover::Update() {
    if (disableMovement || !model) return;
    const Platform::Input& input = Platform::Runtime::Current().GetInput();
    if (input.GetPointerDown()) BeginDrag();
    // A screen of no width has no drag to measure.
    if (!input.GetPointer() || _screenWidth <= 0.0f) return;
    // On a screen 1000 pixels wide, moving from 400 to 650 gives -0.5. With speed 1, half-width 3
    // and a start at 0, x becomes 1.5.
    const float drag = (_inputStartX - input.PointerPosition().x) / _screenWidth * 2.0f;
    float x = _modelStartX - speed * drag * _roadWidth;
    x = std::min(x, _roadWidth);
    x = std::max(x, -_roadWidth);
    glm::vec3 position = model->LocalPosition();
    position.x = x;
    model->SetLocalPosition(position);
}

}  // namespace Nolvo::Genericsystems::Control
