/*
 * Gives interface tests a runtime of their own, with the screen size already applied, and short
 * ways to build elements and send input. Input goes through the runtime's queue and is handled by
 * a step: the pointer helpers step one frame themselves, while Queue and Key leave that to the
 * caller.
 */
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "platform/runtime/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

// A runtime with a 1000 x 2000 screen and helpers to build interface trees
// and to drive the pointer.
class UiFixture : public ::testing::Test {
protected:
    static constexpr float frameTime = 1.0f / 60.0f;

    // The step makes the queued size take effect before a test body creates its first canvas.
    UiFixture() {
        Queue(Platform::InputEvent::Kind::ScreenSize, {1000.0f, 2000.0f});
        runtime.Step(frameTime);
    }

    Platform::Canvas& MakeCanvas(const std::string& name, int sortOrder = 0) {
        Platform::SceneObject& object = runtime.CreateObject(name);
        auto& canvas = object.AddComponent<Platform::Canvas>();
        canvas.SetSortOrder(sortOrder);
        // Fits the canvas at once, so elements can be placed and measured without a step. The size
        // is fixed here, so a canvas made after a screen change still starts at 1000 x 2000 until
        // it is fitted again.
        canvas.FitToScreen({1000.0f, 2000.0f});
        return canvas;
    }

    // An element of the given size whose lower-left corner sits at `corner`
    // in its parent's rectangle (measured from the parent's lower-left).
    Platform::RectTransform& MakeElement(const std::string& name, Platform::Transform& parent, glm::vec2 corner,
                                         glm::vec2 size) {
        Platform::SceneObject& object = runtime.CreateObject(name, &parent);
        auto& rect = object.AddComponent<Platform::RectTransform>();
        // With anchors and pivot all at zero, the anchored position is the lower-left corner
        // itself, and the size delta is the whole size.
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetPivot({0, 0});
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(corner);
        return rect;
    }

    void Queue(Platform::InputEvent::Kind kind, glm::vec2 position = {}) {
        runtime.GetInput().Queue({kind, Platform::Key::None, position});
    }
    void Down(glm::vec2 position) {
        Queue(Platform::InputEvent::Kind::PointerDown, position);
        runtime.Step(frameTime);
    }
    void Move(glm::vec2 position) {
        Queue(Platform::InputEvent::Kind::PointerMove, position);
        runtime.Step(frameTime);
    }
    void Up(glm::vec2 position) {
        Queue(Platform::InputEvent::Kind::PointerUp, position);
        runtime.Step(frameTime);
    }
    // Down and up within one frame.
    void Tap(glm::vec2 position) {
        // Both events are queued before the single step, so press and release must be handled in
        // order within one frame.
        Queue(Platform::InputEvent::Kind::PointerDown, position);
        Queue(Platform::InputEvent::Kind::PointerUp, position);
        runtime.Step(frameTime);
    }
    // Only queues the event; it has no effect until the caller steps. Inside a test this name
    // hides the key type, which therefore needs its namespace written out.
    void Key(Platform::Key key, bool down) {
        runtime.GetInput().Queue({down ? Platform::InputEvent::Kind::KeyDown : Platform::InputEvent::Kind::KeyUp, key});
    }

    Platform::UiSystem& Ui() { return runtime.GetService<Platform::UiSystem>(); }

    Platform::Runtime runtime;
};
