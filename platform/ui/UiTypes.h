#pragma once

namespace Platform {

// Registers the interface kinds with the content registry so level data can
// build them: "RectTransform", "Canvas", "Image", "TextLabel", "Button",
// "PanelGroup", "VerticalLayout", "FloatingJoystick" (and the abstract
// "Graphic"). Safe to call more than once.
//
// Level data places an element by its transform's local position, measured
// from the parent rectangle's pivot; the rectangle's own fields are its
// anchors, pivot and size delta.
void RegisterUiTypes();

}  // namespace Platform
