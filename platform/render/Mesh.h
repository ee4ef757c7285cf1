#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/content/Asset.h"

namespace Platform {

template <class T>
class TypeBuilder;

// Shape data: vertex positions in the local space of whatever shows it, and
// triangles as index triples into them.
class Mesh final : public Asset {
public:
    const std::vector<glm::vec3>& Vertices() const { return _vertices; }
    void SetVertices(std::vector<glm::vec3> vertices) { _vertices = std::move(vertices); }
    const std::vector<std::int32_t>& Triangles() const { return _triangles; }
    void SetTriangles(std::vector<std::int32_t> triangles) { _triangles = std::move(triangles); }

    static void Describe(TypeBuilder<Mesh>& type);

private:
    std::vector<glm::vec3> _vertices;
    std::vector<std::int32_t> _triangles;
};

}  // namespace Platform
