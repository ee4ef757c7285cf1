#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Handle.h"

namespace Platform {

template <class T>
class TypeBuilder;

enum class CameraKind : std::uint8_t {
    Base,     // draws the world; the main camera is one
    Overlay,  // draws only through a base camera's overlay stack, over its image
};

// A perspective camera on a scene object. It looks along its transform's
// forward axis (+z), with +y up and +x to the right; the transform's scale
// plays no part. It fills the whole screen, whose size is the runtime
// input's ScreenWidth and ScreenHeight.
class Camera final : public Behaviour {
public:
    // The first base camera, in hierarchy order, that is enabled and active,
    // in the current runtime; null when there is none.
    static Camera* Main();

    // The vertical field of view, in degrees.
    float FieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees) { _fieldOfView = degrees; }
    float NearClipPlane() const { return _nearClipPlane; }
    void SetNearClipPlane(float distance) { _nearClipPlane = distance; }
    float FarClipPlane() const { return _farClipPlane; }
    void SetFarClipPlane(float distance) { _farClipPlane = distance; }
    CameraKind Kind() const { return _kind; }
    void SetKind(CameraKind kind) { _kind = kind; }
    const glm::vec4& BackgroundColor() const { return _backgroundColor; }
    void SetBackgroundColor(const glm::vec4& color) { _backgroundColor = color; }

    // Cameras drawn over this one's image, in this order (the last one on
    // top). Appending the same camera twice lists it twice.
    std::vector<Handle<Camera>>& OverlayStack() { return _overlayStack; }
    const std::vector<Handle<Camera>>& OverlayStack() const { return _overlayStack; }

    int PixelWidth() const;
    int PixelHeight() const;
    float Aspect() const;

    // Screen pixels of a world point, origin at the bottom-left corner as
    // the pointer uses, and as z its depth: the distance in front of the
    // camera along its forward axis, in world units (negative behind it).
    glm::vec3 WorldToScreenPoint(const glm::vec3& worldPoint) const;
    // The inverse: a screen point with a depth back to the world.
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screenPoint) const;

    // For the renderer, in OpenGL's conventions: view space looks down -z
    // and the projection maps the clip planes to depths -1 and 1.
    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix() const;

    static void Describe(TypeBuilder<Camera>& type);

private:
    float _fieldOfView = 60.0f;
    float _nearClipPlane = 0.3f;
    float _farClipPlane = 1000.0f;
    CameraKind _kind = CameraKind::Base;
    glm::vec4 _backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    std::vector<Handle<Camera>> _overlayStack;
};

}  // namespace Platform
