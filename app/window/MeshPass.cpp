/*
 * Draws the meshes and lines of a runtime for one camera. Draw gathers the visible renderers into
 * an opaque and a see-through list, has Upload bring each mesh's GPU copy up to date, and draws
 * both lists with the lit program; DrawLines then adds the line ribbons with the flat one. The
 * cache in _meshes outlives the frame and is swept at the end of Draw. The steps share OpenGL's
 * blend and depth state, so their order matters, and the context must be current throughout.
 */
#include "app/window/MeshPass.h"

#include <algorithm>

#include <glm/gtc/type_ptr.hpp>

#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/MaterialProperty.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Runtime.h"

namespace Brezzo {

namespace {
// The attribute locations 0 and 1 are the ones Upload sets up. World positions go on to the
// fragment shader, which needs them to tell which side faces the camera.
const char* const litVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
out vec3 vNormal;
out vec3 vWorld;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    gl_Position = uViewProjection * world;
}
)";

// Lit from both sides: level meshes come from many tools, and their winding
// is not to be trusted.
const char* const litFragment = R"(#version 330 core
in vec3 vNormal;
in vec3 vWorld;
uniform vec4 uColor;
uniform vec3 uCameraPosition;
out vec4 fragColor;
const vec3 towardsSun = normalize(vec3(0.35, 1.0, -0.45));
void main() {
    vec3 normal = normalize(vNormal);
    if (dot(normal, uCameraPosition - vWorld) < 0.0) normal = -normal;
    float light = 0.45 + 0.55 * max(dot(normal, towardsSun), 0.0);
    fragColor = vec4(uColor.rgb * light, uColor.a);
}
)";

// There is no model matrix here: DrawLines builds its corners in world space already.
const char* const flatVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const char* const flatFragment = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// "_Color" wins when a material has both colours. White, the answer for no material or no colour,
// leaves a line's own colour unchanged when multiplied with it.
glm::vec4 MaterialColor(const Platform::Material* material) {
    static const int color = Platform::MaterialProperty::Id("_Color");
    static const int baseColor = Platform::MaterialProperty::Id("_BaseColor");
    if (!material) return glm::vec4(1.0f);
    if (material->HasColor(color)) return material->GetColor(color);
    if (material->HasColor(baseColor)) return material->GetColor(baseColor);
    return glm::vec4(1.0f);
}

// The colour drawn: a material's "_Reveal" (0 hidden, 1 shown, as the
// tornado's fades use it) scales its opacity.
glm::vec4 DrawnColor(const Platform::Material* material) {
    static const int reveal = Platform::MaterialProperty::Id("_Reveal");
    glm::vec4 color = MaterialColor(material);
    // An alpha of 0.8 with a reveal of 0.25 gives 0.2, which moves an otherwise see-through mesh
    // no further than its list; an opaque one at the same reveal gets 0.25 and changes to the
    // blended list.
    if (material && material->HasFloat(reveal)) color.a *= std::clamp(material->GetFloat(reveal), 0.0f, 1.0f);
    return color;
}

// One mesh to draw, kept for a single Draw call; the pointers are borrowed from the runtime's
// objects.
struct MeshDraw {
    const Platform::MeshRenderer* renderer;
    const Platform::Mesh* mesh;
    glm::vec4 color;
    float distance;
};
}  // namespace

MeshPass::MeshPass() : _litProgram("mesh", litVertex, litFragment), _flatProgram("line", flatVertex, flatFragment) {
    // Seven floats a vertex: three of position from offset 0, then four of colour from offset 3,
    // in the order DrawLines appends them.
    _lineStream.Attribute(0, 3, 7, 0);
    _lineStream.Attribute(1, 4, 7, 3);
}

// Returns the mesh's GPU copy, or null when it has no triangle to draw. The pointer leads into
// _meshes, where later insertions don't move it, but the sweep at the end of Draw may remove it.
MeshPass::GpuMesh* MeshPass::Upload(const Platform::Mesh& mesh, std::int64_t frame) {
    GpuMesh& gpu = _meshes[&mesh];
    // Contents are compared once per frame, so a mesh reshaped after its check shows the change in
    // the next frame. The handle is tested as well because a new mesh can get the address, and so
    // the key, of one that is gone.
    if (gpu.checkedFrame == frame && gpu.source.Get() == &mesh) return gpu.vertexCount > 0 ? &gpu : nullptr;
    gpu.checkedFrame = frame;
    const bool same = gpu.source.Get() == &mesh && gpu.vertices == mesh.Vertices() && gpu.triangles == mesh.Triangles();
    if (!same) {
        gpu.source = &mesh;
        gpu.vertices = mesh.Vertices();
        gpu.triangles = mesh.Triangles();
        std::vector<float> unpacked;
        unpacked.reserve(gpu.triangles.size() * 6);
        const auto count = static_cast<std::int32_t>(gpu.vertices.size());
        // Written as t + 2 < size so that an empty list doesn't wrap around below zero, and one or
        // two leftover indices are ignored.
        for (std::size_t t = 0; t + 2 < gpu.triangles.size(); t += 3) {
            const std::int32_t i[3] = {gpu.triangles[t], gpu.triangles[t + 1], gpu.triangles[t + 2]};
            // The content check refuses such meshes; code-made ones are
            // skipped triangle by triangle rather than read out of bounds.
            if (std::any_of(std::begin(i), std::end(i), [count](std::int32_t k) { return k < 0 || k >= count; }))
                continue;
            const glm::vec3 a = gpu.vertices[static_cast<std::size_t>(i[0])];
            const glm::vec3 b = gpu.vertices[static_cast<std::size_t>(i[1])];
            const glm::vec3 c = gpu.vertices[static_cast<std::size_t>(i[2])];
            const glm::vec3 cross = glm::cross(b - a, c - a);
            const float length = glm::length(cross);
            // A triangle without area has no direction of its own; dividing by its zero length
            // would put NaN into the buffer.
            const glm::vec3 normal = length > 0.0f ? cross / length : glm::vec3(0, 1, 0);
            for (const glm::vec3& p : {a, b, c})
                unpacked.insert(unpacked.end(), {p.x, p.y, p.z, normal.x, normal.y, normal.z});
        }
        gpu.vertexCount = static_cast<GLsizei>(unpacked.size() / 6);
        // The GL objects are made at the first upload and kept; a reshaped mesh only replaces the
        // buffer's contents.
        if (!gpu.vertexArray) {
            gpu.vertexArray = MakeVertexArray();
            gpu.buffer = MakeBuffer();
        }
        glBindVertexArray(gpu.vertexArray.Get());
        glBindBuffer(GL_ARRAY_BUFFER, gpu.buffer.Get());
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(unpacked.size() * sizeof(float)), unpacked.data(),
                     GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                              reinterpret_cast<const void*>(3 * sizeof(float)));
    }
    return gpu.vertexCount > 0 ? &gpu : nullptr;
}

void MeshPass::Draw(Platform::Runtime& runtime, const Platform::Camera& camera) {
    const std::int64_t frame = runtime.GetTime().FrameCount();
    const glm::mat4 viewProjection = camera.ProjectionMatrix() * camera.ViewMatrix();
    const glm::vec3 cameraPosition = camera.GetTransform().Position();
    const glm::vec3 forward = camera.GetTransform().Forward();

    std::vector<MeshDraw> opaque, transparent;
    for (Platform::MeshRenderer* renderer : runtime.FindObjectsOfType<Platform::MeshRenderer>()) {
        if (!renderer->IsActiveAndEnabled()) continue;
        const auto* filter = renderer->GetComponent<Platform::MeshFilter>();
        const Platform::Mesh* mesh = filter ? filter->GetMesh() : nullptr;
        if (!mesh) continue;
        const glm::vec4 color = DrawnColor(renderer->DrawnMaterial());
        // Fully hidden meshes are dropped before Upload, so they cost no comparison or buffer
        // while hidden.
        if (color.a <= 0.0f) continue;
        // Depth along the view direction, measured at the object's origin rather than per
        // triangle, so large or interlocking see-through meshes are ordered only roughly.
        const float distance = glm::dot(renderer->GetTransform().Position() - cameraPosition, forward);
        (color.a < 1.0f ? transparent : opaque).push_back({renderer, mesh, color, distance});
    }
    std::sort(transparent.begin(), transparent.end(),
              [](const MeshDraw& a, const MeshDraw& b) { return a.distance > b.distance; });

    glEnable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    _litProgram.Use();
    glUniformMatrix4fv(_litProgram.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(_litProgram.Uniform("uCameraPosition"), 1, glm::value_ptr(cameraPosition));
    const GLint model = _litProgram.Uniform("uModel");
    const GLint normalMatrix = _litProgram.Uniform("uNormalMatrix");
    const GLint colorUniform = _litProgram.Uniform("uColor");
    auto drawAll = [&](const std::vector<MeshDraw>& draws) {
        for (const MeshDraw& draw : draws) {
            GpuMesh* gpu = Upload(*draw.mesh, frame);
            if (!gpu) continue;
            const glm::mat4& world = draw.renderer->GetTransform().LocalToWorldMatrix();
            // The inverse transpose keeps normals upright on unevenly scaled objects. Scaled by
            // (2, 1, 1), a slope along (1, -1, 0) runs along (2, -1, 0), and its normal (1, 1, 0)
            // becomes (0.5, 1, 0), still at right angles. The shader restores the length.
            const glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(world)));
            glUniformMatrix4fv(model, 1, GL_FALSE, glm::value_ptr(world));
            glUniformMatrix3fv(normalMatrix, 1, GL_FALSE, glm::value_ptr(normals));
            glUniform4fv(colorUniform, 1, glm::value_ptr(draw.color));
            glBindVertexArray(gpu->vertexArray.Get());
            glDrawArrays(GL_TRIANGLES, 0, gpu->vertexCount);
        }
    };
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    drawAll(opaque);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // See-through meshes are still tested against the opaque depth but write none, so they don't
    // cut holes into what is blended after them.
    glDepthMask(GL_FALSE);
    drawAll(transparent);
    DrawLines(runtime, viewProjection, cameraPosition);
    // Depth writes must be back on before the next clear, since glClear leaves the depth buffer
    // alone while they are masked.
    glDepthMask(GL_TRUE);

    // Meshes that are gone free their buffers.
    std::erase_if(_meshes, [](const auto& entry) { return !entry.second.source; });
}

// Rebuilds every ribbon on each call and draws them all at once, in the order found, under the
// blending and depth state Draw has set. It takes MaterialColor, not DrawnColor, so "_Reveal"
// doesn't fade lines.
void MeshPass::DrawLines(Platform::Runtime& runtime, const glm::mat4& viewProjection, const glm::vec3& cameraPosition) {
    _lineVertices.clear();
    for (Platform::LineRenderer* line : runtime.FindObjectsOfType<Platform::LineRenderer>()) {
        if (!line->IsActiveAndEnabled() || line->PositionCount() < 2) continue;
        const glm::vec4 color = line->Color() * MaterialColor(line->GetMaterial());
        const std::vector<glm::vec3>& points = line->Positions();
        const float halfWidth = line->Width() / 2.0f;
        // Each segment a quad of two triangles, widened across the line as
        // the camera sees it.
        for (std::size_t i = 0; i + 1 < points.size(); ++i) {
            const glm::vec3 a = points[i], b = points[i + 1];
            const glm::vec3 along = b - a;
            glm::vec3 across = glm::cross(along, cameraPosition - (a + b) * 0.5f);
            const float length = glm::length(across);
            // Zero when both points coincide or the segment points straight at the camera; there
            // is no width direction then, so the segment is left out.
            if (length <= 0.0f) continue;
            // For a segment (2, 0, 0) centred on the origin, a camera at (0, 0, 5) and a width of
            // 0.2, the cross product is (0, -10, 0); times 0.1 / 10 it becomes (0, -0.1, 0), half
            // the width to each side.
            across *= halfWidth / length;
            const glm::vec3 corners[6] = {a - across, a + across, b + across, a - across, b + across, b - across};
            for (const glm::vec3& p : corners)
                _lineVertices.insert(_lineVertices.end(), {p.x, p.y, p.z, color.r, color.g, color.b, color.a});
        }
    }
    if (_lineVertices.empty()) return;
    _flatProgram.Use();
    glUniformMatrix4fv(_flatProgram.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    _lineStream.Upload(_lineVertices.data(), _lineVertices.size());
    // One segment adds 42 floats, which makes 6 vertices.
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_lineVertices.size() / 7));
}

}  // namespace Brezzo
