#pragma once

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/Transform.h"

namespace Nolvo::Genericsystems::Control {

// A drag control: while the primary pointer is held, the model slides
// sideways (its local x) by the horizontal drag, within the road's width. A
// drag across the whole screen moves it by 2 x speed x road half-width.
class SideMover : public Platform::Behaviour {
public:
    // ---- level data and state, in order ------------------------------------
    Platform::Handle<Platform::Transform> model;
    // Drag sensitivity.
    float speed = 1.0f;
    // Half-width of the road: local x stays within [-_roadWidth, _roadWidth].
    float _roadWidth = 3.0f;
    // Pointer x (pixels) and model local x where the current drag began.
    float _inputStartX = 0.0f;
    float _modelStartX = 0.0f;
    // Screen width in pixels, taken before the first frame.
    float _screenWidth = 0.0f;
    bool disableMovement = false;

    // Continues the drag from where the pointer and the model are now, so
    // the model does not jump.
    void EnableMovement();
    void DisableMovement();

    void Start() override;
    void Update() override;

private:
    void BeginDrag();
};

}  // namespace Nolvo::Genericsystems::Control
