#pragma once

#include "platform/runtime/Behaviour.h"

namespace Platform {

struct UiTypeRegistration;

class SceneObject;

// Settings for a whole subtree of interface elements: an opacity that
// multiplies into every element below (groups inside groups multiply), and
// whether the subtree takes pointer presses at all. A disabled group has no
// effect; a group that ignores the groups above starts the product afresh.
class PanelGroup final : public Behaviour {
public:
    float Opacity() const { return _opacity; }
    // Clamped to [0, 1]; not a number reads as 0.
    void SetOpacity(float opacity);
    // Buttons below take clicks only while this is true.
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    // When false the subtree is transparent to the pointer: presses go to
    // whatever lies beneath it.
    bool BlocksPointer() const { return _blocksPointer; }
    void SetBlocksPointer(bool blocks) { _blocksPointer = blocks; }
    bool IgnoreParentGroups() const { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool ignore) { _ignoreParentGroups = ignore; }

    // The product of the opacities of the enabled groups on the object and
    // above it.
    static float EffectiveOpacity(const SceneObject& object);
    // False when an enabled group on the object or above it is not
    // interactable.
    static bool AllowsInteraction(const SceneObject& object);
    static bool AllowsPointer(const SceneObject& object);

private:
    friend struct UiTypeRegistration;
    float _opacity = 1.0f;
    bool _interactable = true;
    bool _blocksPointer = true;
    bool _ignoreParentGroups = false;
};

}  // namespace Platform
