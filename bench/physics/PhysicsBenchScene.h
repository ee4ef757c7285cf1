#pragma once

#include <cstdint>
#include <memory>

namespace Platform {
class Runtime;
}

// The physics benchmark scene: a static ground plane at y = 0; N dynamic
// unit cubes (mass 1, drag 0) on a square grid with spacing 1.5 centred on
// the origin, bottoms at y = 1; one kinematic sphere of radius 3 carrying a
// trigger sphere of radius 4, moving at 5 units per second on a circle of
// radius 10 about the origin at height 1; gravity (0, −9.81, 0); step 0.02 s.
namespace PhysicsBench {

constexpr float step = 0.02f;

// The scene as the game builds it: scene objects with RigidBody and
// Collider components in a Runtime, stepped one physics step per frame.
class LayerScene {
public:
    explicit LayerScene(int cubes);
    ~LayerScene();
    void Step();
    // Enter, stay and exit callbacks heard by the sphere.
    std::uint64_t TriggerEvents() const;

private:
    struct Parts;
    std::unique_ptr<Parts> _parts;
};

// The same scene written directly against Bullet, with the same trigger
// bookkeeping: the baseline the layer's cost is measured against.
class PlainScene {
public:
    explicit PlainScene(int cubes);
    ~PlainScene();
    void Step();
    std::uint64_t TriggerEvents() const;

private:
    struct Parts;
    std::unique_ptr<Parts> _parts;
};

}  // namespace PhysicsBench
