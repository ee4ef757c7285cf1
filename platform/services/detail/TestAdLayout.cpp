/*
 * Builds the pieces of the test ads, each function returning what it made or changed so that calls
 * can be nested. AddLayer makes a root, and AddImage and AddLabel hang elements below it through
 * AddChild. They do not set the new rectangle's place or size, so callers pass the result on to
 * Place.
 */
#include "platform/services/detail/TestAdLayout.h"

#include "platform/runtime/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"

namespace Platform::Services::TestAdLayout {

// The size is relative to the anchors. Where they coincide on an axis it is the length itself;
// where they differ it is added to the distance between them, so anchors 0 and 1 in a parent 900
// wide with a size of -60 give 840.
RectTransform& Place(SceneObject& object, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 size,
                     glm::vec2 position) {
    RectTransform& rect = RectTransform::Ensure(object);
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetPivot(pivot);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

SceneObject& AddChild(Runtime& runtime, SceneObject& parent, std::string name) {
    SceneObject& object = runtime.CreateObject(std::move(name), &parent.GetTransform());
    RectTransform::Ensure(object);
    return object;
}

Image& AddImage(Runtime& runtime, SceneObject& parent, std::string name, std::string sprite, Color color) {
    Image& image = AddChild(runtime, parent, std::move(name)).AddComponent<Image>();
    image.SetSprite(std::move(sprite));
    image.SetColor(color);
    return image;
}

TextLabel& AddLabel(Runtime& runtime, SceneObject& parent, std::string name, std::string text, float fontSize,
                    Color color) {
    TextLabel& label = AddChild(runtime, parent, std::move(name)).AddComponent<TextLabel>();
    label.SetText(std::move(text));
    label.SetFontSize(fontSize);
    label.SetColor(color);
    // Keeps text from taking presses meant for the element it is drawn on.
    label.SetPointerTarget(false);
    return label;
}

SceneObject& AddLayer(Runtime& runtime, std::string name, int sortOrder) {
    SceneObject& root = runtime.CreateObject(std::move(name));
    RectTransform::Ensure(root);
    Canvas& canvas = root.AddComponent<Canvas>();
    canvas.SetSortOrder(sortOrder);
    canvas.SetReferenceResolution({1080.0f, 1920.0f});
    // Weighs width and height equally, so neither alone decides the scale when the window's shape
    // differs from the reference.
    canvas.SetMatchWidthOrHeight(0.5f);
    canvas.SetWholeScreen(true);
    return root;
}

}  // namespace Platform::Services::TestAdLayout
