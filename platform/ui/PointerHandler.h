#pragma once

#include <glm/vec2.hpp>

namespace Platform {

// An interface element that takes the pointer: the interface system hands
// it the press that lands on it (or on a graphic below it that has no
// nearer handler), then the drag and the release of that same press.
// Positions are screen pixels, origin bottom-left.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;

    // Whether it takes part at all now (active and enabled). A handler that
    // takes part but refuses a press, a button that is not interactable,
    // still stops the press from reaching what lies beneath.
    virtual bool TakesPointer() const = 0;
    virtual void OnPointerDown(glm::vec2 /*position*/) {}
    virtual void OnDrag(glm::vec2 /*position*/) {}
    // The release came over the handler that took the press; called just
    // before OnPointerUp.
    virtual void OnPointerClick(glm::vec2 /*position*/) {}
    virtual void OnPointerUp(glm::vec2 /*position*/) {}

protected:
    PointerHandler() = default;
    PointerHandler(const PointerHandler&) = default;
    PointerHandler& operator=(const PointerHandler&) = default;
};

}  // namespace Platform
