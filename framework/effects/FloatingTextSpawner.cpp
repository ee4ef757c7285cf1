/*
 * Puts short texts into the scene as instances of one template and animates them with tweens. The
 * static calls reach that template through the handle stored in Awake, so a call made before a
 * spawner wakes shows nothing and drops its end action unrun. Otherwise both kinds of text take
 * the same path: instantiate, Build, start a tween, and on completion run the end action and
 * destroy the text.
 */
#include "framework/effects/FloatingTextSpawner.h"

#include <utility>

#include "platform/content/Instantiate.h"
#include "platform/runtime/Transform.h"
#include "platform/tween/TransformTweens.h"

namespace Nolvo::Genericsystems {

namespace {
constexpr float jumpDuration = 0.5f;
constexpr float floatDuration = 1.0f;
const glm::quat noRotation(1.0f, 0.0f, 0.0f, 0.0f);

// Runs the text's end action, then lets the text go, if it is still there.
auto Finish(Platform::Handle<FloatingText> text, std::function<void()> endAction) {
    return [text, endAction = std::move(endAction)] {
        if (endAction) endAction();
        // The handle is tested after the action, because the action itself may have destroyed the
        // text.
        if (text) text->DestroyText();
    };
}
}  // namespace

// With several spawners, the one that wakes last supplies the template.
void FloatingTextSpawner::Awake() { instance = this; }

void FloatingTextSpawner::SpawnJumpingText(const glm::vec3& spawnPos, Platform::Transform& target,
                                           const std::string& text, const Platform::Color& c, float jumpPower,
                                           std::function<void()> endAction) {
    if (!instance) return;
    FloatingText& floating = Platform::Instantiate(instance->_floatingTextTemplate, spawnPos, noRotation);
    floating.Build(text, c);
    Platform::Transform& transform = floating.GetTransform();
    // As a child of the target the text jumps in the target's local space, so local zero is the
    // target's own origin and a target that moves meanwhile is still hit.
    transform.SetParent(&target, true);
    Platform::LocalJumpTo(transform, glm::vec3(0.0f), jumpPower, 1, jumpDuration)
        .OnComplete(Finish(&floating, std::move(endAction)));
}

void FloatingTextSpawner::SpawnFloatingText(const glm::vec3& spawnPos, const glm::vec3& target,
                                            const std::string& text) {
    const Platform::Color white(1.0f, 1.0f, 1.0f, 1.0f);
    // Start and target colour are equal, so the text stays white; the null end action is skipped
    // in Finish.
    SpawnFloatingText(spawnPos, target, text, white, white, floatDuration, nullptr);
}

void FloatingTextSpawner::SpawnFloatingText(const glm::vec3& spawnPos, const glm::vec3& target, const std::string& text,
                                            const Platform::Color& c, const Platform::Color& targetColor,
                                            float duration, std::function<void()> endAction) {
    if (!instance) return;
    FloatingText& floating = Platform::Instantiate(instance->_floatingTextTemplate, spawnPos, noRotation);
    // Colour change and travel share one duration, so the text reaches its final colour as it
    // arrives.
    floating.Build(text, c, targetColor, duration);
    Platform::MoveTo(floating.GetTransform(), target, duration).OnComplete(Finish(&floating, std::move(endAction)));
}

}  // namespace Nolvo::Genericsystems
