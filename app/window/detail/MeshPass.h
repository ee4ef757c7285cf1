#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "app/window/detail/Frustum.h"
#include "app/window/detail/GlResources.h"
#include "app/window/detail/StillCasters.h"
#include "app/window/detail/WorldLight.h"
#include "platform/render/Mesh.h"
#include "platform/render/Model.h"
#include "platform/runtime/Handle.h"

namespace Platform {
class Camera;
class Material;
class Runtime;
}  // namespace Platform

namespace Brezzo {

class ShadowMap;

// The world as one camera sees it: the land running out to the horizon,
// every active, enabled mesh renderer's mesh tinted by its material's colour
// ("_Color", else "_BaseColor") and every model renderer's model in its own
// colours, flat-shaded by the sun with shadows, lit from the sky where the
// sun does not reach, with a light rim on their edges and fading into the
// horizon's haze far away; then the tornado's funnels, then every line
// renderer as a ribbon facing the camera. Opaque things first, then
// see-through ones from far to near. A material's "_Reveal" scales its
// opacity. Materials of the "Tornado" shader draw as a swirling,
// see-through funnel with scrolling bands that bends towards its "_TopPos".
class MeshPass {
public:
    MeshPass();
    // What casts shadows, into the sun's depth picture fitted for this
    // frame: what stands still only when the kept picture is out of date,
    // what moves each frame; then back to the window at `viewport`.
    void DrawShadows(Platform::Runtime& runtime, ShadowMap& shadows, glm::ivec2 viewport);
    // After the sun's picture was made anew: what stands still is drawn
    // into it again at the next DrawShadows.
    void ForgetKeptShadows() { _still = StillCasters(); }
    // The opaque world and the land; what the camera sees through comes
    // after whatever fills the pixels left empty (the sky).
    void DrawOpaque(Platform::Runtime& runtime, const Platform::Camera& camera, const WorldLight& light,
                    const ShadowMap& shadows);
    void DrawSeeThrough(Platform::Runtime& runtime, const Platform::Camera& camera, const WorldLight& light);

private:
    // Shapes on the GPU, unpacked to one normal per triangle and a colour
    // per corner. The copy of a mesh's source data notices meshes that code
    // reshapes; models are level data and never change.
    struct GpuShape {
        GlVertexArray vertexArray;
        GlBuffer buffer;
        GLsizei vertexCount = 0;
        std::uint64_t version = 0;  // which upload, counted over every shape
        float height = 0.0f;        // the highest corner, in the shape's own space
        glm::vec3 boundsMin{0.0f}, boundsMax{0.0f};
    };
    struct GpuMesh : GpuShape {
        Platform::Handle<const Platform::Mesh> source;
        std::vector<glm::vec3> vertices;
        std::vector<std::int32_t> triangles;
        std::int64_t checkedFrame = -1;
    };
    struct GpuModel : GpuShape {
        Platform::Handle<const Platform::Model> source;
    };
    struct Draw3d {
        const void* source;  // the renderer
        const GpuShape* shape;
        glm::mat4 world;
        glm::vec4 color;
        const Platform::Material* material;
        float distance;
        // Lying flat on the ground (a floor, a street): it casts no shadow
        // anyone could see, and draws after what stands on it.
        bool flat;
        float top;  // its highest point in the world
        // A ball round it in the world.
        glm::vec3 centre;
        float reach;
        // A model: closed solids with their faces' corners counter-clockwise
        // seen from outside, so the faces turned away need not be drawn.
        bool closed;
    };
    struct DrawLists {
        std::vector<Draw3d> opaque, transparent, funnels, clouds;
    };
    static Draw3d Place(const GpuShape& shape, const glm::mat4& world, const glm::vec4& color,
                        const Platform::Material* material, const glm::vec3& cameraPosition, const glm::vec3& forward);
    // What `seen` sees, into `lists`, emptied first: its vectors keep their
    // room from frame to frame.
    void Collect(Platform::Runtime& runtime, const Frustum& seen, const glm::vec3& cameraPosition,
                 const glm::vec3& forward, bool forShadows, DrawLists& lists);
    // Back faces of closed shapes culled, the others drawn whole; a mirrored
    // placement or view turns the winding round. Changes the driver's state
    // only when it differs from the last draw's.
    void Cull(bool closed, const glm::mat4& world, bool mirroredView);
    // One shape with the lit program in use and its frame's uniforms set.
    void DrawLit(const GpuShape& shape, const glm::mat4& world, const glm::vec4& color);
    const GpuShape* Upload(const Platform::Mesh& mesh, std::int64_t frame);
    const GpuShape* Upload(const Platform::Model& model);
    void Fill(GpuShape& shape, const std::vector<Platform::ModelVertex>& vertices);
    void DrawCasters(const std::vector<std::size_t>& which);
    void DrawFunnels(const std::vector<Draw3d>& funnels, const glm::mat4& viewProjection,
                     const glm::vec3& cameraPosition, const WorldLight& light, float time);
    // Each cloud in soft layers that turn, over the top of its funnel as the
    // funnel bends (the funnels of this frame drawn first).
    void DrawClouds(const std::vector<Draw3d>& clouds, const glm::mat4& viewProjection, const glm::vec3& cameraPosition,
                    const WorldLight& light, float time);
    void DrawLines(Platform::Runtime& runtime, const glm::mat4& viewProjection, const glm::vec3& cameraPosition);

    GlProgram _litProgram;
    GlProgram _depthProgram;
    GlProgram _funnelProgram;
    GlProgram _cloudProgram;
    GlProgram _flatProgram;
    GlStream _lineStream;
    GLint _litModel, _litNormalMatrix, _litColor;
    GpuShape _land;
    std::unordered_map<const Platform::Mesh*, GpuMesh> _meshes;
    std::unordered_map<const Platform::Model*, GpuModel> _models;
    std::vector<float> _lineVertices;
    DrawLists _shadowLists, _cameraLists;
    StillCasters _still;
    std::vector<StillCasters::Caster> _casters;
    std::vector<std::size_t> _repainted;
    // Where this frame's funnels stand on the ground and how far their tops
    // are carried sideways.
    struct FunnelTop {
        glm::vec2 base;
        glm::vec2 offset;
    };
    std::vector<FunnelTop> _funnelTops;
    std::uint64_t _uploads = 0;
    bool _culling = false;
    bool _mirrored = false;
};

}  // namespace Brezzo
