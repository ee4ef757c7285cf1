/*
 * Converts points between world and screen and builds the matrices for drawing, all from the
 * transform's pose and the vertical field of view. The screen size is read from the runtime's
 * input on each call, so results follow a resize at once. The two point conversions work in camera
 * space with z forward and undo each other; only ViewMatrix turns z round.
 */
#include "platform/render/Camera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/runtime/Runtime.h"

namespace Platform {

Camera* Camera::Main() {
    for (Camera* camera : Runtime::Current().FindObjectsOfType<Camera>())
        if (camera->Kind() == CameraKind::Base && camera->IsActiveAndEnabled()) return camera;
    return nullptr;
}

int Camera::PixelWidth() const { return GetSceneObject().GetRuntime().GetInput().ScreenWidth(); }
int Camera::PixelHeight() const { return GetSceneObject().GetRuntime().GetInput().ScreenHeight(); }

float Camera::Aspect() const {
    const int height = PixelHeight();
    // A screen without height counts as square, which avoids a division by zero.
    return height > 0 ? static_cast<float>(PixelWidth()) / static_cast<float>(height) : 1.0f;
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& worldPoint) const {
    const Transform& transform = GetTransform();
    // Camera space: x right, y up, z forward.
    const glm::vec3 local = glm::inverse(transform.Rotation()) * (worldPoint - transform.Position());
    // At 60 degrees focal is about 1.732, so a point 10 ahead and 5.77 up gets y = 1, the top
    // edge.
    const float focal = 1.0f / std::tan(glm::radians(_fieldOfView) / 2.0f);
    const float depth = local.z;
    // Dividing by a negative depth mirrors the point, so x and y are a place in the picture only
    // while z is positive.
    const float x = local.x * focal / Aspect() / depth;
    const float y = local.y * focal / depth;
    return {(x + 1.0f) / 2.0f * static_cast<float>(PixelWidth()), (y + 1.0f) / 2.0f * static_cast<float>(PixelHeight()),
            depth};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screenPoint) const {
    const Transform& transform = GetTransform();
    const float focal = 1.0f / std::tan(glm::radians(_fieldOfView) / 2.0f);
    const float depth = screenPoint.z;
    // Pixels become -1 to 1 across the screen: 480 of 1920 gives -0.5.
    const float x = screenPoint.x / static_cast<float>(PixelWidth()) * 2.0f - 1.0f;
    const float y = screenPoint.y / static_cast<float>(PixelHeight()) * 2.0f - 1.0f;
    const glm::vec3 local{x * depth * Aspect() / focal, y * depth / focal, depth};
    return transform.Position() + transform.Rotation() * local;
}

glm::mat4 Camera::ViewMatrix() const {
    const Transform& transform = GetTransform();
    // Built from position and rotation alone, which keeps the transform's scale out of the view.
    const glm::mat4 pose = glm::translate(glm::mat4(1.0f), transform.Position()) * glm::mat4_cast(transform.Rotation());
    // The game's cameras look along +z in a left-handed world; OpenGL's view
    // space looks down -z in a right-handed one. The flip also reverses the
    // winding of triangles, which the renderer accounts for.
    return glm::scale(glm::mat4(1.0f), {1.0f, 1.0f, -1.0f}) * glm::inverse(pose);
}

glm::mat4 Camera::ProjectionMatrix() const {
    return glm::perspective(glm::radians(_fieldOfView), Aspect(), _nearClipPlane, _farClipPlane);
}

}  // namespace Platform
