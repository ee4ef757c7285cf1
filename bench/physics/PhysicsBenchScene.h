#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/physics/PhysicsSettings.h"

// The physics benchmark scene: a static ground plane at y = 0; N dynamic
// unit cubes (mass 1, no drag) on a square grid with spacing 1.5 centred on
// the origin, bottoms at y = 1; one kinematic sphere of radius 3 carrying a
// trigger sphere of radius 4, moving at 5 units per second on a circle of
// radius 10 about the origin at height 1; gravity (0, −9.81, 0); step 0.02 s.
namespace PhysicsBench {

constexpr float step = 0.02f;

// The scene as the game builds it: scene objects with RigidBody and
// Collider components in a Runtime, stepped one physics step per frame.
class LayerScene {
public:
    LayerScene(int cubes, const Platform::PhysicsSettings& settings);
    ~LayerScene();
    void Step();
    // Enter, stay and exit callbacks heard by the sphere.
    std::uint64_t TriggerEvents() const;
    // Cubes awake after the last step.
    std::size_t AwakeCubes() const;

private:
    struct Parts;
    std::unique_ptr<Parts> _parts;
};

// The same scene written directly against Bullet, with the same trigger
// bookkeeping, with Bullet's default settings: the baseline the layer's
// cost is measured against.
class PlainScene {
public:
    explicit PlainScene(int cubes);
    ~PlainScene();
    void Step();
    std::uint64_t TriggerEvents() const;
    // Cubes awake after the last step.
    std::size_t AwakeCubes() const;

private:
    struct Parts;
    std::unique_ptr<Parts> _parts;
};

}  // namespace PhysicsBench
