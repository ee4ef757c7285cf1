#pragma once

#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "framework/effects/FloatingText.h"
#include "platform/content/Color.h"
#include "platform/content/Template.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Handle.h"

namespace Platform {
class Transform;
}

namespace Nolvo::Genericsystems {

// Makes floating texts from its template. Without a spawner in the scene
// every call does nothing.
class FloatingTextSpawner : public Platform::Behaviour {
public:
    Platform::TemplateRef<FloatingText> _floatingTextTemplate;

    const Platform::TemplateRef<FloatingText>& floatingTextTemplate() const { return _floatingTextTemplate; }

    // The text hops into `target` and goes, then `endAction` runs.
    static void SpawnJumpingText(const glm::vec3& spawnPos, Platform::Transform& target, const std::string& text,
                                 const Platform::Color& c, float jumpPower, std::function<void()> endAction);
    // White text gliding to `target` in a second.
    static void SpawnFloatingText(const glm::vec3& spawnPos, const glm::vec3& target, const std::string& text);
    static void SpawnFloatingText(const glm::vec3& spawnPos, const glm::vec3& target, const std::string& text,
                                  const Platform::Color& c, const Platform::Color& targetColor, float duration,
                                  std::function<void()> endAction);

    void Awake() override;

private:
    static inline Platform::Handle<FloatingTextSpawner> instance;
};

}  // namespace Nolvo::Genericsystems
