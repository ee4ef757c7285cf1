#pragma once

#include <cstdint>

#include "platform/runtime/Behaviour.h"

namespace Platform {

struct UiTypeRegistration;

enum class HorizontalAlignment : std::uint8_t { Left, Center, Right };

// Stacks the active children that have a rectangle top to bottom in child
// order, inside the padding, `spacing` apart. The interface system lays out
// every enabled layout each frame before it handles the pointer and before
// rendering, outer layouts first; Rebuild lays out at once. Children placed
// by a layout cannot be moved on their own (their descendants can).
class VerticalLayout final : public Behaviour {
public:
    struct Padding {
        float left = 0.0f, right = 0.0f, top = 0.0f, bottom = 0.0f;
    };

    const Padding& GetPadding() const { return _padding; }
    void SetPadding(const Padding& padding) { _padding = padding; }
    float Spacing() const { return _spacing; }
    void SetSpacing(float spacing) { _spacing = spacing; }
    HorizontalAlignment ChildAlignment() const { return _childAlignment; }
    void SetChildAlignment(HorizontalAlignment alignment) { _childAlignment = alignment; }
    // When set, every child is made as wide as the space inside the padding.
    bool ControlChildWidth() const { return _controlChildWidth; }
    void SetControlChildWidth(bool control) { _controlChildWidth = control; }

    void Rebuild();
    // The height the stacked children take, padding included.
    float ContentHeight() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct UiTypeRegistration;
    Padding _padding;
    float _spacing = 0.0f;
    HorizontalAlignment _childAlignment = HorizontalAlignment::Left;
    bool _controlChildWidth = false;
};

}  // namespace Platform
