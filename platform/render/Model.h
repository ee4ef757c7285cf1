#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/content/Asset.h"
#include "platform/content/Color.h"

namespace Platform {

template <class T>
class TypeBuilder;

// The solids a model is put together from. Each fills the box of its part's
// size about the part's position: a cylinder and a cone stand upright (a cone
// with its point up), a prism is a gable, a triangle across x and y run along
// z with its ridge up.
enum class PrimitiveShape : std::uint8_t { Box, Cylinder, Cone, Sphere, Prism };

// One solid of a model, in the model's own space.
struct ModelPart {
    PrimitiveShape shape = PrimitiveShape::Box;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 size{1.0f};
    Color color;
    // Cylinders: the top's radius as a share of the bottom's (a taper).
    float top = 1.0f;
};

// A low-poly model written as level data: coloured boxes, cylinders, cones,
// spheres and prisms. Shared by every renderer that names it.
class Model final : public Asset {
public:
    const std::vector<ModelPart>& Parts() const { return _parts; }
    void SetParts(std::vector<ModelPart> parts) { _parts = std::move(parts); }

    static void Describe(TypeBuilder<Model>& type);

private:
    std::vector<ModelPart> _parts;
};

// One corner of a model's flat-shaded triangles.
struct ModelVertex {
    glm::vec3 position;
    glm::vec3 normal;  // the triangle's, outwards
    glm::vec4 color;
};

// The model as triangles (three vertices each), every part in its place.
std::vector<ModelVertex> BuildModelTriangles(const Model& model);

}  // namespace Platform
