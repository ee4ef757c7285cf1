#include "framework/effects/UILookFixer.h"

#include <glm/glm.hpp>

#include "framework/core/GameManager.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Transform.h"

void UILookFixer::LateUpdate() {
    // A scene without the game manager's camera has nothing to face.
    const Platform::Camera* camera = Nolvo::Core::GameManager::Cam.Get();
    if (!camera) return;
    Platform::Transform& transform = GetTransform();
    const glm::vec3 toCamera = camera->GetTransform().Position() - transform.Position();
    const float distance = glm::length(toCamera);
    const glm::vec3 direction = distance < 0.00001f ? glm::vec3(0.0f) : toCamera / distance;
    look = -direction;
    // A zero direction leaves the element as it is.
    transform.SetForward(look);
}
