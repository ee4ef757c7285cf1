#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "app/window/GlResources.h"
#include "platform/render/Mesh.h"
#include "platform/runtime/Handle.h"

namespace Platform {
class Camera;
class Runtime;
}  // namespace Platform

namespace Brezzo {

// The world as one camera sees it: every active, enabled mesh renderer's
// mesh, flat-shaded by one sun and tinted by its material's colour ("_Color",
// else "_BaseColor"), then every line renderer as a ribbon facing the
// camera. Opaque things first, then see-through ones from far to near. A
// material's "_Reveal" scales its opacity.
class MeshPass {
public:
    MeshPass();
    void Draw(Platform::Runtime& runtime, const Platform::Camera& camera);

private:
    // A mesh on the GPU, unpacked to one normal per triangle. The copy of
    // the source data notices meshes that code reshapes.
    struct GpuMesh {
        Platform::Handle<const Platform::Mesh> source;
        std::vector<glm::vec3> vertices;
        std::vector<std::int32_t> triangles;
        GlVertexArray vertexArray;
        GlBuffer buffer;
        GLsizei vertexCount = 0;
        std::int64_t checkedFrame = -1;
    };
    GpuMesh* Upload(const Platform::Mesh& mesh, std::int64_t frame);
    void DrawLines(Platform::Runtime& runtime, const glm::mat4& viewProjection, const glm::vec3& cameraPosition);

    GlProgram _litProgram;
    GlProgram _flatProgram;
    GlStream _lineStream;
    std::unordered_map<const Platform::Mesh*, GpuMesh> _meshes;
    std::vector<float> _lineVertices;
};

}  // namespace Brezzo
