#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "platform/ui/Graphic.h"

namespace Platform {
class Image;
class RectTransform;
class Runtime;
class SceneObject;
class TextLabel;
}  // namespace Platform

// What the test ad pages and the test banner are built from: elements
// placed by anchors, as the level data places the game's.
namespace Platform::Services::TestAdLayout {

RectTransform& Place(SceneObject& object, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 size,
                     glm::vec2 position);
SceneObject& AddChild(Runtime& runtime, SceneObject& parent, std::string name);
Image& AddImage(Runtime& runtime, SceneObject& parent, std::string name, std::string sprite, Color color);
TextLabel& AddLabel(Runtime& runtime, SceneObject& parent, std::string name, std::string text, float fontSize,
                    Color color);
// The root of a layer over the game, laid out for a phone's 1080 × 1920 as
// the game's interface is and scaled to the window.
SceneObject& AddLayer(Runtime& runtime, std::string name, int sortOrder);

}  // namespace Platform::Services::TestAdLayout
