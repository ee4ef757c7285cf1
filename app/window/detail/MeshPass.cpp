/*
 * Draws the runtime's meshes, models and lines, and the land under them, into the shadow map and
 * then the window. Collect walks the renderers, has Upload put their geometry into buffers kept
 * between frames, has Place measure it, and sorts what the view can see into lists. DrawShadows
 * fills lists of its own, while DrawOpaque fills the camera's lists, which DrawSeeThrough then
 * reads. DrawSeeThrough therefore has to follow DrawOpaque with the same camera, and it also
 * relies on the lit program's uniforms still holding what DrawOpaque set.
 */
#include "app/window/detail/MeshPass.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "app/window/detail/ShadowMap.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/MaterialProperty.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelRenderer.h"
#include "platform/runtime/Runtime.h"

namespace Brezzo {

namespace {
// Fill packs vertices in this order and declares them as attributes 0, 1 and 2. The mesh shaders
// share that layout and read only the attributes they need, so a change here has to reach Fill and
// their location numbers.
constexpr int floatsPerVertex = 10;  // position, normal, colour

// Every face is flat, so all that depends on its normal alone (the sun's
// angle, the sky's and the ground's ambient, which side the camera sees, the
// shadow's slope bias) is the same at its three corners and worked out here
// once, handed on unblended. A pixel only looks up the shadow, adds the rim
// and the haze, which change across a face with the direction to the camera.
// Lit from both sides: level meshes come from many tools, and their winding
// is not to be trusted.
const char* const litVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform mat4 uLightViewProjection;
uniform vec4 uColor;
uniform vec3 uCameraPosition;
uniform vec3 uTowardsSun;
uniform vec3 uSun;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform float uShadowStrength;
flat out vec3 vNormal;
flat out vec3 vShade;
flat out vec3 vSunlight;
flat out float vAlpha;
out vec3 vToCamera;
out vec3 vShadow;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vec3 normal = normalize(uNormalMatrix * aNormal);
    vToCamera = uCameraPosition - world.xyz;
    if (dot(normal, vToCamera) < 0.0) normal = -normal;
    vNormal = normal;
    vec4 base = aColor * uColor;
    float facing = max(dot(normal, uTowardsSun), 0.0);
    vec3 ambient = mix(uAmbientGround, uAmbientSky, normal.y * 0.5 + 0.5);
    vec3 sun = base.rgb * uSun * facing;
    // What the shadow cannot take away, and what it can.
    vShade = base.rgb * ambient + sun * (1.0 - uShadowStrength);
    vSunlight = sun * uShadowStrength;
    vAlpha = base.a;
    // The sun's view is orthographic: no divide, and the depth compared is
    // pushed back a little, more on slopes, so lit faces do not shadow
    // themselves.
    vec3 shadow = (uLightViewProjection * world).xyz * 0.5 + 0.5;
    float slope = 1.0 - abs(dot(normal, uTowardsSun));
    shadow.z -= 0.0006 + 0.0025 * slope;
    vShadow = shadow;
    gl_Position = uViewProjection * world;
}
)";

// Shadow takes away only vSunlight, so a fully shadowed pixel keeps vShade. The rim grows with the
// cube of the turn away from the camera: a face at 60 degrees gets an eighth of uRim, one seen
// side-on all of it. With haze from 20 to 60, a pixel 40 away is half fog colour. Alpha is left
// out of the haze.
const char* const litFragment = R"(
flat in vec3 vNormal;
flat in vec3 vShade;
flat in vec3 vSunlight;
flat in float vAlpha;
in vec3 vToCamera;
in vec3 vShadow;
uniform vec3 uFogColor;
uniform vec2 uFog;
uniform float uRim;
uniform sampler2DShadow uShadowMap;
out vec4 fragColor;
void main() {
    // Four lookups a texel apart, each of which the driver's linear
    // comparison already blends from the four nearest depth tests: the edge
    // fades over about three texels, so the texel grid no longer shows as
    // steps along walls and under carts, at four fetches a pixel.
    float sunlit = 1.0;
    // Beyond the sun's picture all is lit.
    bool outside = vShadow.z > 1.0 || any(lessThan(vShadow.xy, vec2(0.0))) || any(greaterThan(vShadow.xy, vec2(1.0)));
    if (!outside) {
        vec2 texel = 1.0 / vec2(textureSize(uShadowMap, 0));
        sunlit = 0.25 * (texture(uShadowMap, vec3(vShadow.xy + vec2(-0.5, -0.5) * texel, vShadow.z)) +
                         texture(uShadowMap, vec3(vShadow.xy + vec2(0.5, -0.5) * texel, vShadow.z)) +
                         texture(uShadowMap, vec3(vShadow.xy + vec2(-0.5, 0.5) * texel, vShadow.z)) +
                         texture(uShadowMap, vec3(vShadow.xy + vec2(0.5, 0.5) * texel, vShadow.z)));
    }
    vec3 color = vShade + vSunlight * sunlit;
    float distance = length(vToCamera);
    // A bright rim where a face turns away from the camera: props stand out
    // from the ground behind them.
    float edge = 1.0 - max(dot(vNormal, vToCamera) / max(distance, 1e-4), 0.0);
    color += uRim * edge * edge * edge * vec3(1.0, 0.98, 0.92);
    float haze = smoothstep(uFog.x, uFog.y, distance);
    fragColor = vec4(mix(color, uFogColor, haze), vAlpha);
}
)";

// Reads only the position, so it draws from the same vertex arrays as the lit program. The matrix
// has to be the one the lit shader looks the shadow up with, or shadows land in the wrong place.
const char* const depthVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uLightViewProjection;
void main() { gl_Position = uLightViewProjection * uModel * vec4(aPosition, 1.0); }
)";

// Nothing to colour: the depth OpenGL writes by itself is all the shadow map needs.
const char* const depthFragment = R"(
void main() {}
)";

// The funnel: each ring of the body pushed sideways towards the top point
// by the square of its height, so it bends like a rope; a slow sway keeps it
// alive when it stands still. Bands wind round it and climb; the edges seen
// side-on are the densest, as in a column of dust.
const char* const funnelVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform vec3 uTopPos;
uniform float uHeight;
uniform float uTime;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vBand;
void main() {
    float along = clamp(aPosition.y / max(uHeight, 1e-4), 0.0, 1.0);
    vec4 world = uModel * vec4(aPosition, 1.0);
    vec2 sway = 0.12 * along * vec2(sin(uTime * 2.1 + along * 3.0), cos(uTime * 1.7 + along * 2.5));
    world.xz += uTopPos.xz * along * along + sway;
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vBand = vec2(atan(aPosition.z, aPosition.x), along);
    gl_Position = uViewProjection * world;
}
)";

// Density before the fades runs from 0.4 to 1.25, as bands, streaks and side each lie between 0
// and 1, which is why it is clamped after the colour's alpha is multiplied in. uReveal is applied
// after that clamp, so a half revealed funnel is never more than half opaque.
const char* const funnelFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vBand;
uniform vec4 uColor;
uniform float uReveal;
uniform float uTime;
uniform vec3 uCameraPosition;
uniform vec3 uSun;
uniform vec3 uAmbientSky;
out vec4 fragColor;
void main() {
    vec3 view = normalize(uCameraPosition - vWorld);
    vec3 normal = normalize(vNormal);
    float side = 1.0 - abs(dot(normal, view));
    float angle = vBand.x;
    float height = vBand.y;
    float bands = 0.5 + 0.5 * sin(angle * 3.0 + height * 14.0 - uTime * 9.0);
    float streaks = 0.5 + 0.5 * sin(angle * 7.0 - height * 9.0 - uTime * 13.0);
    float density = 0.4 + 0.4 * bands * bands + 0.15 * streaks + 0.3 * side * side;
    // Thin at the ground, where it touches down, and gone at the rim on top,
    // where it flows into the cloud: the rim's ring of straight edges would
    // otherwise be the tornado's outline up there.
    density *= smoothstep(0.0, 0.12, height) * (1.0 - smoothstep(0.8, 1.0, height));
    vec3 light = uAmbientSky * 0.9 + uSun * 0.45;
    vec3 color = uColor.rgb * light * mix(0.62, 1.25, bands) + 0.12 * streaks;
    fragColor = vec4(color, clamp(density * uColor.a, 0.0, 1.0) * clamp(uReveal, 0.0, 1.0));
}
)";

// The storm cloud: its mesh drawn in a few see-through layers, each turned
// at its own pace and breathing in and out, shaded as if round (light wraps
// round a cloud, its underside darker) and thinning to nothing where the
// eye grazes it, so it reads as billows, not as a faceted lid. Each layer
// fades out towards its rim along a round, slowly rolling outline that lies
// inside the mesh's narrowest rim, so no edge of the mesh ever shows.
const char* const cloudVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform float uTime;
uniform float uLayer;
uniform vec2 uOffset;
out vec3 vWorld;
out vec3 vNormal;
out vec3 vLocal;
out vec2 vShape;
void main() {
    float turn = uTime * (0.3 + 0.22 * uLayer) + uLayer * 1.7;
    float c = cos(turn), s = sin(turn);
    vec3 p = vec3(c * aPosition.x - s * aPosition.z, aPosition.y, s * aPosition.x + c * aPosition.z);
    float breath = 1.0 + 0.06 * sin(uTime * 1.3 + atan(p.z, p.x) * 5.0 + uLayer * 2.0);
    // Where the point sits on the mesh, turned but before breathing: the
    // outline below is drawn in these terms, so it breathes with the mesh.
    vShape = p.xz;
    p *= breath;
    vec4 world = uModel * vec4(p, 1.0);
    world.xz += uOffset;
    vWorld = world.xyz;
    vNormal = uNormalMatrix * p;
    vLocal = p;
    gl_Position = uViewProjection * world;
}
)";

const char* const cloudFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec3 vLocal;
in vec2 vShape;
uniform vec4 uColor;
uniform float uTime;
uniform float uLayer;
uniform float uRim;
uniform vec3 uCameraPosition;
uniform vec3 uTowardsSun;
uniform vec3 uSun;
uniform vec3 uAmbientSky;
out vec4 fragColor;
void main() {
    vec3 normal = normalize(vNormal);
    vec3 view = normalize(uCameraPosition - vWorld);
    float lit = clamp(dot(normal, uTowardsSun) * 0.5 + 0.5, 0.0, 1.0);
    float below = clamp(-normal.y, 0.0, 1.0);
    float puffs = 0.5 + 0.25 * sin(vLocal.x * 6.0 + uTime * 0.8) + 0.25 * sin(vLocal.z * 7.0 - uTime * 0.6);
    vec3 color = uColor.rgb * (uAmbientSky * 0.7 + uSun * 0.6 * lit) * mix(1.0, 0.68, below) * mix(0.9, 1.1, puffs);
    float facing = abs(dot(normal, view));
    // The outline: billows round the rim (a few waves of their own speed
    // each), at most uRim from the middle, fading over a third of it.
    float angle = atan(vShape.y, vShape.x);
    float billows = 0.5 + 0.22 * sin(angle * 5.0 + uTime * 0.7 + uLayer * 2.3)
                        + 0.16 * sin(angle * 8.0 - uTime * 1.1 + uLayer)
                        + 0.12 * sin(angle * 13.0 + uTime * 0.5);
    float edge = uRim * mix(0.82, 1.0, billows);
    float rim = 1.0 - smoothstep(edge * 0.62, edge, length(vShape));
    float alpha = uColor.a * smoothstep(0.15, 0.85, facing) * mix(0.7, 1.0, puffs) * rim;
    fragColor = vec4(color, alpha);
}
)";

// Has no model matrix: line points must already be in world space. Location 1 is the colour here,
// not the normal as in the mesh layout, so this program goes with the line stream only.
const char* const flatVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const char* const flatFragment = R"(
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

int Property(const char* name) { return Platform::MaterialProperty::Id(name); }

// The property ids are looked up once and kept. _Color wins over _BaseColor when a material has
// both; with neither, or without a material, the result is opaque white, which leaves whatever it
// multiplies unchanged.
glm::vec4 MaterialColor(const Platform::Material* material) {
    static const int color = Property("_Color");
    static const int baseColor = Property("_BaseColor");
    if (!material) return glm::vec4(1.0f);
    if (material->HasColor(color)) return material->GetColor(color);
    if (material->HasColor(baseColor)) return material->GetColor(baseColor);
    return glm::vec4(1.0f);
}

// How much of a thing is shown, from 0 to 1. A material without the property counts as fully
// shown, so only those that carry it can fade.
float Reveal(const Platform::Material* material) {
    static const int reveal = Property("_Reveal");
    if (!material || !material->HasFloat(reveal)) return 1.0f;
    return std::clamp(material->GetFloat(reveal), 0.0f, 1.0f);
}

// True implies a material, which lets DrawFunnels use the pointer without a check of its own.
bool IsFunnel(const Platform::Material* material) { return material && material->Shader() == "Tornado"; }
bool IsCloud(const Platform::Material* material) { return material && material->Shader() == "Cloud"; }

// Half the side of the land round the camera: far beyond the haze's end.
constexpr float landHalf = 600.0f;
}  // namespace

// Needs a current OpenGL context, as the programs compile here, and throws if one fails. The
// locations of the three uniforms that change with each lit draw are kept, so DrawLit does not
// look them up by name each time.
MeshPass::MeshPass()
    : _litProgram("mesh", litVertex, litFragment),
      _depthProgram("shadow", depthVertex, depthFragment),
      _funnelProgram("tornado", funnelVertex, funnelFragment),
      _cloudProgram("cloud", cloudVertex, cloudFragment),
      _flatProgram("line", flatVertex, flatFragment),
      _litModel(_litProgram.Uniform("uModel")),
      _litNormalMatrix(_litProgram.Uniform("uNormalMatrix")),
      _litColor(_litProgram.Uniform("uColor")) {
    // Seven floats a vertex, three of position and four of colour, the order in which DrawLines
    // writes them.
    _lineStream.Attribute(0, 3, 7, 0);
    _lineStream.Attribute(1, 4, 7, 3);
    // The land: one square just under the areas' ground, moved with the
    // camera, so no void shows past an area's edge at any window size.
    const glm::vec3 up(0, 1, 0);
    const glm::vec4 white(1.0f);
    // Slightly below zero so that ground lying at height 0 wins the depth test instead of
    // flickering against the land.
    const float y = -0.05f;
    const glm::vec3 a(-landHalf, y, -landHalf), b(landHalf, y, -landHalf), c(landHalf, y, landHalf),
        d(-landHalf, y, landHalf);
    // Both triangles wind so that their cross product points up, in agreement with the normal
    // given.
    Fill(_land, {{a, up, white}, {c, up, white}, {b, up, white}, {a, up, white}, {d, up, white}, {c, up, white}});
}

// Replaces a shape's vertices and measures them again. The shape's address stays the same, so
// callers can hold on to it while the content changes. An empty list leaves a count of 0 and a box
// at the origin; both Upload functions turn that count into null.
void MeshPass::Fill(GpuShape& shape, const std::vector<Platform::ModelVertex>& vertices) {
    std::vector<float> packed;
    packed.reserve(vertices.size() * floatsPerVertex);
    shape.height = 0.0f;
    shape.boundsMin = vertices.empty() ? glm::vec3(0.0f) : vertices.front().position;
    shape.boundsMax = shape.boundsMin;
    for (const Platform::ModelVertex& v : vertices) {
        packed.insert(packed.end(), {v.position.x, v.position.y, v.position.z, v.normal.x, v.normal.y, v.normal.z,
                                     v.color.r, v.color.g, v.color.b, v.color.a});
        // Measured from local zero and not from the lowest vertex: a body from -1 to 4 has height
        // 4, and one wholly below zero has height 0. The funnel shader divides by this, with a
        // floor against 0.
        shape.height = std::max(shape.height, v.position.y);
        shape.boundsMin = glm::min(shape.boundsMin, v.position);
        shape.boundsMax = glm::max(shape.boundsMax, v.position);
    }
    shape.vertexCount = static_cast<GLsizei>(vertices.size());
    // The counter is shared by all shapes and only goes up, so a refilled shape never repeats a
    // version. DrawShadows passes it on with each caster.
    shape.version = ++_uploads;
    // The names are made on the first fill only; a refill gives the same buffer new storage.
    if (!shape.vertexArray) {
        shape.vertexArray = MakeVertexArray();
        shape.buffer = MakeBuffer();
    }
    glBindVertexArray(shape.vertexArray.Get());
    glBindBuffer(GL_ARRAY_BUFFER, shape.buffer.Get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(packed.size() * sizeof(float)), packed.data(),
                 GL_STATIC_DRAW);
    // Ten floats are 40 bytes, with the normal at byte 12 and the colour at byte 24.
    const GLsizei stride = floatsPerVertex * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(6 * sizeof(float)));
}

// Gives the buffers for a mesh, or null when it has nothing to draw. A mesh can change in place
// without notice, so its content is compared with a kept copy, at most once per frame number. A
// change made after that check shows in the next frame. The pointer leads into _meshes, so it
// lasts as long as the entry.
const MeshPass::GpuShape* MeshPass::Upload(const Platform::Mesh& mesh, std::int64_t frame) {
    GpuMesh& gpu = _meshes[&mesh];
    // The shadow pass and the camera pass share a frame number, so the second finds the work done.
    // The source is tested as well, because a new mesh may sit at the address of one that is gone.
    if (gpu.checkedFrame == frame && gpu.source.Get() == &mesh) return gpu.vertexCount > 0 ? &gpu : nullptr;
    gpu.checkedFrame = frame;
    // The cheap pointer test comes first, and the full comparison of vertices and triangles runs
    // only when it holds.
    const bool same = gpu.source.Get() == &mesh && gpu.vertices == mesh.Vertices() && gpu.triangles == mesh.Triangles();
    if (!same) {
        gpu.source = &mesh;
        gpu.vertices = mesh.Vertices();
        gpu.triangles = mesh.Triangles();
        std::vector<Platform::ModelVertex> unpacked;
        unpacked.reserve(gpu.triangles.size());
        const auto count = static_cast<std::int32_t>(gpu.vertices.size());
        // Stops before an incomplete last triangle: of seven indices the first six are used and
        // the seventh is ignored.
        for (std::size_t t = 0; t + 2 < gpu.triangles.size(); t += 3) {
            const std::int32_t i[3] = {gpu.triangles[t], gpu.triangles[t + 1], gpu.triangles[t + 2]};
            // The content check refuses such meshes; code-made ones are
            // skipped triangle by triangle rather than read out of bounds.
            if (std::any_of(std::begin(i), std::end(i), [count](std::int32_t k) { return k < 0 || k >= count; }))
                continue;
            // Corners are copied out instead of shared, because each triangle needs its own flat
            // normal: a cube of 8 vertices and 12 triangles becomes 36.
            const glm::vec3 a = gpu.vertices[static_cast<std::size_t>(i[0])];
            const glm::vec3 b = gpu.vertices[static_cast<std::size_t>(i[1])];
            const glm::vec3 c = gpu.vertices[static_cast<std::size_t>(i[2])];
            const glm::vec3 cross = glm::cross(b - a, c - a);
            const float length = glm::length(cross);
            // A triangle without area has no direction, and dividing by its zero length would put
            // NaN into the buffer, so it gets an upward normal.
            const glm::vec3 normal = length > 0.0f ? cross / length : glm::vec3(0, 1, 0);
            for (const glm::vec3& p : {a, b, c}) unpacked.push_back({p, normal, glm::vec4(1.0f)});
        }
        Fill(gpu, unpacked);
    }
    return gpu.vertexCount > 0 ? &gpu : nullptr;
}

// Unlike a mesh, a model is unpacked once and its content is not compared again: a change made to
// the same model object later does not reach the screen.
const MeshPass::GpuShape* MeshPass::Upload(const Platform::Model& model) {
    GpuModel& gpu = _models[&model];
    if (gpu.source.Get() != &model) {
        gpu.source = &model;
        Fill(gpu, Platform::BuildModelTriangles(model));
    }
    return gpu.vertexCount > 0 ? &gpu : nullptr;
}

// Measures one shape as it stands in the world. The camera's position and direction go only into
// the sort distance. The source is left null and closed false, for Collect to fill in.
MeshPass::Draw3d MeshPass::Place(const GpuShape& shape, const glm::mat4& world, const glm::vec4& color,
                                 const Platform::Material* material, const glm::vec3& cameraPosition,
                                 const glm::vec3& forward) {
    // The world height of the shape's box: each local axis's extent times
    // how much of it the transform turns upwards.
    const glm::vec3 centre = (shape.boundsMin + shape.boundsMax) * 0.5f,
                    half = (shape.boundsMax - shape.boundsMin) * 0.5f;
    // Half the world height. An upright slab 4 by 0.1 by 4 gives 0.05, so its full height of 0.1
    // is under flatHeight and it counts as flat. Stood on its edge it gives 2 and does not.
    const float up = std::abs(world[0][1]) * half.x + std::abs(world[1][1]) * half.y + std::abs(world[2][1]) * half.z;
    const glm::vec3 middle(world * glm::vec4(centre, 1.0f));
    // The farthest corner of the box from its middle, in the world.
    const glm::vec3 x(world[0] * half.x), y(world[1] * half.y), z(world[2] * half.z);
    float reach = 0.0f;
    // Four corners are enough: the other four are these mirrored through the middle, at the same
    // distance. Half extents of 3, 4 and 0 give a reach of 5.
    for (const float sy : {-1.0f, 1.0f})
        for (const float sz : {-1.0f, 1.0f}) reach = std::max(reach, glm::length(x + sy * y + sz * z));
    constexpr float flatHeight = 0.15f;
    return {nullptr,
            &shape,
            world,
            color,
            material,
            glm::dot(middle - cameraPosition, forward),
            2.0f * up < flatHeight,
            middle.y + up,
            middle,
            reach,
            false};
}

// Refills the lists with what is active, visible and inside the given view. With forShadows set
// everything goes into the opaque list, whatever its material, and flat or mostly faded things are
// left out. The lists hold plain pointers to renderers, shapes and materials, so they are good
// only while those live.
void MeshPass::Collect(Platform::Runtime& runtime, const Frustum& seen, const glm::vec3& cameraPosition,
                       const glm::vec3& forward, bool forShadows, DrawLists& lists) {
    const std::int64_t frame = runtime.GetTime().FrameCount();
    lists.opaque.clear();
    lists.transparent.clear();
    lists.funnels.clear();
    lists.clouds.clear();
    for (Platform::MeshRenderer* renderer : runtime.FindObjectsOfType<Platform::MeshRenderer>()) {
        if (!renderer->IsActiveAndEnabled()) continue;
        const auto* filter = renderer->GetComponent<Platform::MeshFilter>();
        const Platform::Mesh* mesh = filter ? filter->GetMesh() : nullptr;
        if (!mesh) continue;
        const Platform::Material* material = renderer->DrawnMaterial();
        glm::vec4 color = MaterialColor(material);
        const float reveal = Reveal(material);
        // The two fades differ: a cloud of alpha 0.8 at reveal 0.5 goes on with alpha 0.4, while a
        // funnel of the same values keeps 0.8 and hands its reveal to the shader.
        const bool funnel = IsFunnel(material);
        // A fading funnel keeps its colour's opacity; the shader fades it.
        if (!funnel) color.a *= reveal;
        // Something with nothing left to show is dropped before its mesh is uploaded or compared.
        if (color.a <= 0.0f || (funnel && reveal <= 0.0f)) continue;
        // See-through things cast a shadow while they are mostly there.
        if (forShadows && (funnel ? reveal < 0.5f : color.a < 0.5f)) continue;
        // The upload has to come before the view test, because the test needs the bounds measured
        // by Fill.
        const GpuShape* shape = Upload(*mesh, frame);
        if (!shape) continue;
        Draw3d draw =
            Place(*shape, renderer->GetTransform().LocalToWorldMatrix(), color, material, cameraPosition, forward);
        if ((forShadows && draw.flat) || !seen.Sees(draw.centre, draw.reach)) continue;
        draw.source = renderer;
        // The order of the cases matters: funnels and clouds are picked by shader before alpha is
        // looked at, so an opaque cloud still gets the cloud program.
        auto& list = forShadows          ? lists.opaque
                     : funnel            ? lists.funnels
                     : IsCloud(material) ? lists.clouds
                     : color.a < 1.0f    ? lists.transparent
                                         : lists.opaque;
        list.push_back(draw);
    }
    for (Platform::ModelRenderer* renderer : runtime.FindObjectsOfType<Platform::ModelRenderer>()) {
        if (!renderer->IsActiveAndEnabled() || !renderer->GetModel()) continue;
        if (forShadows && !renderer->CastsShadows()) continue;
        const GpuShape* shape = Upload(*renderer->GetModel());
        if (!shape) continue;
        // White, as the model's colours are already in its vertices and the shader multiplies the
        // two.
        Draw3d draw = Place(*shape, renderer->GetTransform().LocalToWorldMatrix(), glm::vec4(1.0f), nullptr,
                            cameraPosition, forward);
        if ((forShadows && draw.flat) || !seen.Sees(draw.centre, draw.reach)) continue;
        draw.source = renderer;
        // Only models are taken as closed bodies, whose back faces can be skipped. Meshes keep
        // both sides, since their winding may go either way.
        draw.closed = true;
        lists.opaque.push_back(draw);
    }
    // Opaque things near first, and what lies flat after what stands on it,
    // the highest floor first: hidden pixels then fail the depth test before
    // they are shaded, which a software renderer feels the most.
    std::sort(lists.opaque.begin(), lists.opaque.end(), [](const Draw3d& a, const Draw3d& b) {
        // A table at distance 9 is drawn before a rug at distance 2, because flatness is compared
        // before distance.
        if (a.flat != b.flat) return !a.flat;
        return a.flat ? a.top > b.top : a.distance < b.distance;
    });
    // Blending mixes with what is already there, so the farthest has to be drawn first for nearer
    // things to tint it.
    auto farFirst = [](const Draw3d& a, const Draw3d& b) { return a.distance > b.distance; };
    std::sort(lists.transparent.begin(), lists.transparent.end(), farFirst);
    std::sort(lists.funnels.begin(), lists.funnels.end(), farFirst);
    std::sort(lists.clouds.begin(), lists.clouds.end(), farFirst);
    // Models gone free their buffers; meshes once they are gone too.
    std::erase_if(_models, [](const auto& entry) { return !entry.second.source; });
    // The swept entries have lost their source, so the shapes just put into the lists, whose
    // sources are alive, stay valid.
    std::erase_if(_meshes, [](const auto& entry) { return !entry.second.source; });
}

// Sets culling and winding, calling OpenGL only when something changes. Two mirrorings cancel out:
// a body scaled by -1 on one axis in a mirrored view is back to counter-clockwise. An open shape
// always gets no culling and counter-clockwise winding. The flags are trusted to match OpenGL's
// state, so code that switches culling directly has to leave it as they say.
void MeshPass::Cull(bool closed, const glm::mat4& world, bool mirroredView) {
    const bool mirrored = closed && (glm::determinant(glm::mat3(world)) < 0.0f) != mirroredView;
    if (closed != _culling) {
        _culling = closed;
        if (_culling)
            glEnable(GL_CULL_FACE);
        else
            glDisable(GL_CULL_FACE);
    }
    if (mirrored != _mirrored) {
        _mirrored = mirrored;
        glFrontFace(_mirrored ? GL_CW : GL_CCW);
    }
}

// Brings the shadow map up to date with as little drawing as it can: the still casters are kept in
// a picture between frames, and the plan tells whether to draw all of them again, only those near
// a spoiled part, or just the moving ones. The camera arguments passed to Collect are
// placeholders, since only the sort order depends on them.
void MeshPass::DrawShadows(Platform::Runtime& runtime, ShadowMap& shadows, glm::ivec2 viewport) {
    // Nothing outside the sun's box can shadow what is in it.
    Collect(runtime, Frustum(shadows.LightViewProjection()), glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, 1.0f), true,
            _shadowLists);
    // Built in step with the opaque list, so an index in the plan means the same entry in both.
    // The list must not be sorted or changed until DrawCasters is done.
    _casters.clear();
    for (const Draw3d& draw : _shadowLists.opaque)
        _casters.push_back({draw.source, draw.shape, draw.shape->version, draw.world, draw.centre, draw.reach});
    const StillCasters::Plan& plan =
        _still.Update(runtime.GetTime().FrameCount(), shadows.LightViewProjection(), _casters);
    // Where something kept moved away or went: only the still casters there
    // are drawn again, into that part of the kept picture.
    glm::ivec4 spoiled(shadows.Size(), shadows.Size(), 0, 0);
    // The rectangle starts inside out, so the first footprint replaces it and later ones widen it:
    // 100, 200 to 150, 260 together with 300, 180 to 340, 220 gives 100, 180 to 340, 260.
    for (const StillCasters::Ball& ball : plan.spoiled) {
        const glm::ivec4 footprint = shadows.Footprint(ball.centre, ball.reach);
        spoiled = {glm::min(glm::ivec2(spoiled), glm::ivec2(footprint)),
                   glm::max(glm::ivec2(spoiled.z, spoiled.w), glm::ivec2(footprint.z, footprint.w))};
    }
    // False while the rectangle is still inside out or has no area; a full redraw makes a partial
    // one needless.
    const bool repaint = !plan.redraw && spoiled.z > spoiled.x && spoiled.w > spoiled.y;
    // Leaves before any OpenGL state is touched, so the map keeps the picture it has.
    if (!plan.redraw && !repaint && plan.moving.empty()) return;
    _depthProgram.Use();
    glUniformMatrix4fv(_depthProgram.Uniform("uLightViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(shadows.LightViewProjection()));
    glCullFace(GL_BACK);
    if (plan.redraw) {
        shadows.BeginStill();
        DrawCasters(plan.still);
    } else if (repaint) {
        _repainted.clear();
        for (const std::size_t i : plan.still) {
            const glm::ivec4 footprint = shadows.Footprint(_casters[i].centre, _casters[i].reach);
            // Two rectangles overlap when each starts before the other ends, on both axes. The
            // test is strict, so one that ends at 100 does not touch one that starts there.
            if (footprint.x < spoiled.z && spoiled.x < footprint.z && footprint.y < spoiled.w &&
                spoiled.y < footprint.w)
                _repainted.push_back(i);
        }
        shadows.BeginRepaint(spoiled);
        DrawCasters(_repainted);
    }
    // Moving casters come last, once the kept picture of the still ones is up to date.
    if (!plan.moving.empty()) {
        shadows.BeginMoving();
        DrawCasters(plan.moving);
    }
    // Back to no culling for the passes that follow. The empty matrix is not looked at, since
    // closed is false.
    Cull(false, {}, false);
    shadows.End(viewport);
}

// Expects the depth program in use and the target already begun. The indices point into the shadow
// list's opaque entries, and the sun's view is never taken as mirrored.
void MeshPass::DrawCasters(const std::vector<std::size_t>& which) {
    const GLint model = _depthProgram.Uniform("uModel");
    for (const std::size_t i : which) {
        const Draw3d& draw = _shadowLists.opaque[i];
        Cull(draw.closed, draw.world, false);
        glUniformMatrix4fv(model, 1, GL_FALSE, glm::value_ptr(draw.world));
        glBindVertexArray(draw.shape->vertexArray.Get());
        glDrawArrays(GL_TRIANGLES, 0, draw.shape->vertexCount);
    }
}

// Draws the opaque things and the land, and leaves the camera's lists and the lit program's
// uniforms ready for DrawSeeThrough. It sets depth, blending and culling itself and does not count
// on what an earlier pass left.
void MeshPass::DrawOpaque(Platform::Runtime& runtime, const Platform::Camera& camera, const WorldLight& light,
                          const ShadowMap& shadows) {
    const glm::mat4 viewProjection = camera.ProjectionMatrix() * camera.ViewMatrix();
    const glm::vec3 cameraPosition = camera.GetTransform().Position();
    Collect(runtime, Frustum(viewProjection), cameraPosition, camera.GetTransform().Forward(), false, _cameraLists);

    glEnable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    _litProgram.Use();
    glUniformMatrix4fv(_litProgram.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniformMatrix4fv(_litProgram.Uniform("uLightViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(shadows.LightViewProjection()));
    glUniform3fv(_litProgram.Uniform("uCameraPosition"), 1, glm::value_ptr(cameraPosition));
    glUniform3fv(_litProgram.Uniform("uTowardsSun"), 1, glm::value_ptr(light.towardsSun));
    glUniform3fv(_litProgram.Uniform("uSun"), 1, glm::value_ptr(light.sun));
    glUniform3fv(_litProgram.Uniform("uAmbientSky"), 1, glm::value_ptr(light.ambientSky));
    glUniform3fv(_litProgram.Uniform("uAmbientGround"), 1, glm::value_ptr(light.ambientGround));
    glUniform1f(_litProgram.Uniform("uShadowStrength"), light.shadowStrength);
    // Haze fades into the sky's colour at the horizon, so the far land runs into the sky without a
    // line.
    glUniform3fv(_litProgram.Uniform("uFogColor"), 1, glm::value_ptr(light.skyHorizon));
    glUniform2f(_litProgram.Uniform("uFog"), light.fogStart, light.fogEnd);
    glActiveTexture(GL_TEXTURE0);
    // The shadow map has to stay on unit 0 through DrawSeeThrough, whose lit draws sample it
    // without binding it again.
    glBindTexture(GL_TEXTURE_2D, shadows.Texture());
    glUniform1i(_litProgram.Uniform("uShadowMap"), 0);
    const GLint rimUniform = _litProgram.Uniform("uRim");
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glCullFace(GL_BACK);
    glUniform1f(rimUniform, 0.22f);
    // The game's cameras see a left-handed world through a mirror (see
    // Camera::ViewMatrix): what faces them winds the other way on screen.
    const bool mirroredView = glm::determinant(glm::mat3(camera.ViewMatrix())) < 0.0f;
    for (const Draw3d& draw : _cameraLists.opaque) {
        Cull(draw.closed, draw.world, mirroredView);
        DrawLit(*draw.shape, draw.world, draw.color);
    }
    Cull(false, {}, false);
    // The land last, under everything: only what nothing covers is shaded.
    glUniform1f(rimUniform, 0.0f);
    // The land follows the camera sideways but not in height, so its edge stays at least 600 units
    // away while its surface stays at -0.05. It is drawn indoors neither as colour nor as depth.
    if (light.outdoors)
        DrawLit(_land, glm::translate(glm::mat4(1.0f), glm::vec3(cameraPosition.x, 0.0f, cameraPosition.z)),
                glm::vec4(light.land, 1.0f));
}

// Expects the lit program in use with its shared uniforms set. The inverse transpose keeps normals
// upright on stretched shapes: under a scale of 2 along x, the normal (1, 1, 0) becomes (0.5, 1,
// 0), still square to the stretched face.
void MeshPass::DrawLit(const GpuShape& shape, const glm::mat4& world, const glm::vec4& color) {
    const glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(world)));
    glUniformMatrix4fv(_litModel, 1, GL_FALSE, glm::value_ptr(world));
    glUniformMatrix3fv(_litNormalMatrix, 1, GL_FALSE, glm::value_ptr(normals));
    glUniform4fv(_litColor, 1, glm::value_ptr(color));
    glBindVertexArray(shape.vertexArray.Get());
    glDrawArrays(GL_TRIANGLES, 0, shape.vertexCount);
}

// Blends the see-through things over the finished opaque picture, from the lists DrawOpaque
// collected; nothing is gathered here but the lines.
void MeshPass::DrawSeeThrough(Platform::Runtime& runtime, const Platform::Camera& camera, const WorldLight& light) {
    const glm::mat4 viewProjection = camera.ProjectionMatrix() * camera.ViewMatrix();
    const glm::vec3 cameraPosition = camera.GetTransform().Position();
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // See-through things are still hidden by opaque ones in front but leave no depth, so they do
    // not cut holes in one another.
    glDepthMask(GL_FALSE);
    if (!_cameraLists.transparent.empty()) {
        _litProgram.Use();
        // The land set the rim to 0 at the end of DrawOpaque, so it has to be set again. The other
        // lit uniforms keep their values.
        glUniform1f(_litProgram.Uniform("uRim"), 0.22f);
        for (const Draw3d& draw : _cameraLists.transparent) DrawLit(*draw.shape, draw.world, draw.color);
    }
    const float time = static_cast<float>(runtime.GetTime().TimeSinceStart());
    // Funnels go before clouds, because DrawClouds reads the tops that DrawFunnels records.
    DrawFunnels(_cameraLists.funnels, viewProjection, cameraPosition, light, time);
    DrawClouds(_cameraLists.clouds, viewProjection, cameraPosition, light, time);
    DrawLines(runtime, viewProjection, cameraPosition);
    // Depth writes have to be back on before the next clear, which would otherwise leave the depth
    // buffer untouched.
    glDepthMask(GL_TRUE);
}

void MeshPass::DrawFunnels(const std::vector<Draw3d>& funnels, const glm::mat4& viewProjection,
                           const glm::vec3& cameraPosition, const WorldLight& light, float time) {
    // Cleared before the early return, or clouds would go on following a funnel that is no longer
    // drawn.
    _funnelTops.clear();
    if (funnels.empty()) return;
    static const int topPos = Property("_TopPos");
    _funnelProgram.Use();
    glUniformMatrix4fv(_funnelProgram.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(_funnelProgram.Uniform("uCameraPosition"), 1, glm::value_ptr(cameraPosition));
    glUniform3fv(_funnelProgram.Uniform("uSun"), 1, glm::value_ptr(light.sun));
    glUniform3fv(_funnelProgram.Uniform("uAmbientSky"), 1, glm::value_ptr(light.ambientSky));
    glUniform1f(_funnelProgram.Uniform("uTime"), time);
    // Both faces, inner first: the far wall shows through the near one.
    glEnable(GL_CULL_FACE);
    for (const Draw3d& draw : funnels) {
        const glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(draw.world)));
        // The material is not null, since IsFunnel put the entry here. Without the property the
        // top counts as straight above the base.
        const glm::vec4 top = draw.material->HasVector(topPos) ? draw.material->GetVector(topPos) : glm::vec4(0.0f);
        glUniformMatrix4fv(_funnelProgram.Uniform("uModel"), 1, GL_FALSE, glm::value_ptr(draw.world));
        glUniformMatrix3fv(_funnelProgram.Uniform("uNormalMatrix"), 1, GL_FALSE, glm::value_ptr(normals));
        glUniform4fv(_funnelProgram.Uniform("uColor"), 1, glm::value_ptr(draw.color));
        glUniform1f(_funnelProgram.Uniform("uReveal"), Reveal(draw.material));
        // The top point's sideways offset, less where the body's own top
        // already stands: at rest the funnel stands straight.
        const glm::vec3 restTop =
            glm::vec3(draw.world * glm::vec4(0.0f, draw.shape->height, 0.0f, 1.0f)) - glm::vec3(draw.world[3]);
        // Both points are measured from the funnel's base: a top at x 2 over a tilted body whose
        // own top stands at 0.5 leaves 1.5. The shader applies it by the square of the height, so
        // halfway up the push is 0.375.
        const glm::vec3 lean(top.x - restTop.x, 0.0f, top.z - restTop.z);
        // The top ring's sway, as the shader has it.
        const glm::vec2 sway = 0.12f * glm::vec2(std::sin(time * 2.1f + 3.0f), std::cos(time * 1.7f + 2.5f));
        // Lean and sway together are how far the top ring moves in the shader, where along is 1.
        // The sway's numbers are repeated from there, so the two have to be changed together or
        // the cloud drifts off its funnel.
        _funnelTops.push_back({glm::vec2(draw.world[3].x, draw.world[3].z), glm::vec2(lean.x, lean.z) + sway});
        glUniform3fv(_funnelProgram.Uniform("uTopPos"), 1, glm::value_ptr(lean));
        glUniform1f(_funnelProgram.Uniform("uHeight"), draw.shape->height);
        glBindVertexArray(draw.shape->vertexArray.Get());
        for (GLenum face : {GL_FRONT, GL_BACK}) {
            // Culling the front faces leaves the inner wall, and the second round adds the outer
            // one over it.
            glCullFace(face);
            glDrawArrays(GL_TRIANGLES, 0, draw.shape->vertexCount);
        }
    }
    // Puts back the state that Cull's flags still describe, as culling was switched here without
    // going through it.
    glCullFace(GL_BACK);
    glDisable(GL_CULL_FACE);
}

// Draws each cloud as three blended layers of the same mesh, from the lowest up, moved along with
// a funnel that stands under it. Needs DrawFunnels to have run first, even when there is no
// funnel, so that _funnelTops is this frame's.
void MeshPass::DrawClouds(const std::vector<Draw3d>& clouds, const glm::mat4& viewProjection,
                          const glm::vec3& cameraPosition, const WorldLight& light, float time) {
    if (clouds.empty()) return;
    _cloudProgram.Use();
    glUniformMatrix4fv(_cloudProgram.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(_cloudProgram.Uniform("uCameraPosition"), 1, glm::value_ptr(cameraPosition));
    glUniform3fv(_cloudProgram.Uniform("uTowardsSun"), 1, glm::value_ptr(light.towardsSun));
    glUniform3fv(_cloudProgram.Uniform("uSun"), 1, glm::value_ptr(light.sun));
    glUniform3fv(_cloudProgram.Uniform("uAmbientSky"), 1, glm::value_ptr(light.ambientSky));
    glUniform1f(_cloudProgram.Uniform("uTime"), time);
    // The outline's widest reach, in the mesh's units: just inside the
    // narrowest point of its rim.
    constexpr float rim = 1.62f;
    // The shader measures the outline before the layer's scale, so the layers reach about 2.9,
    // 2.35 and 1.62 units before the cloud's own transform.
    glUniform1f(_cloudProgram.Uniform("uRim"), rim);
    // From the widest, darkest layer low down to a small bright one on top:
    // local height offset, scale, brightness, opacity. Wider than the mesh,
    // as each fades out well inside its rim, and the lowest wider than the
    // funnel's top, which it crowns.
    constexpr glm::vec4 layers[] = {
        {-0.25f, 1.8f, 0.82f, 0.85f}, {0.05f, 1.45f, 1.0f, 0.8f}, {0.4f, 1.0f, 1.15f, 0.75f}};
    constexpr float nearFunnel = 3.0f;
    glDisable(GL_CULL_FACE);
    for (const Draw3d& draw : clouds) {
        const glm::vec2 ground(draw.world[3].x, draw.world[3].z);
        glm::vec2 offset(0.0f);
        // Starting at the limit makes the search do two jobs: a funnel 3 or more units away is
        // ignored, and of those nearer the closest wins. With none the offset stays zero.
        float nearest = nearFunnel;
        for (const FunnelTop& top : _funnelTops)
            if (const float d = glm::distance(top.base, ground); d < nearest) {
                nearest = d;
                offset = top.offset;
            }
        glUniform2fv(_cloudProgram.Uniform("uOffset"), 1, glm::value_ptr(offset));
        glBindVertexArray(draw.shape->vertexArray.Get());
        for (std::size_t i = 0; i < std::size(layers); ++i) {
            const glm::vec4& layer = layers[i];
            // The shift is applied outside the scale, so a layer's height offset is not stretched.
            // Only the width is scaled, the height stays at 1.
            const glm::mat4 world = glm::scale(glm::translate(draw.world, glm::vec3(0.0f, layer.x, 0.0f)),
                                               glm::vec3(layer.y, 1.0f, layer.y));
            const glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(world)));
            // Alpha already holds the reveal that Collect multiplied in: at half reveal the lowest
            // layer of an opaque cloud gets 0.5 times 0.85, or 0.425.
            const glm::vec4 color(glm::vec3(draw.color) * layer.z, draw.color.a * layer.w);
            glUniformMatrix4fv(_cloudProgram.Uniform("uModel"), 1, GL_FALSE, glm::value_ptr(world));
            glUniformMatrix3fv(_cloudProgram.Uniform("uNormalMatrix"), 1, GL_FALSE, glm::value_ptr(normals));
            glUniform4fv(_cloudProgram.Uniform("uColor"), 1, glm::value_ptr(color));
            // The layer number sets turning speed and starting angle in the shader: 0.3, 0.52 and
            // 0.74 radians a second, so the billows do not move as one.
            glUniform1f(_cloudProgram.Uniform("uLayer"), static_cast<float>(i));
            glDrawArrays(GL_TRIANGLES, 0, draw.shape->vertexCount);
        }
    }
}

// Gathers all the lines into one array and draws them in a single call, after the clouds. They are
// not sorted by distance, and the flat program gives them neither light nor haze.
void MeshPass::DrawLines(Platform::Runtime& runtime, const glm::mat4& viewProjection, const glm::vec3& cameraPosition) {
    _lineVertices.clear();
    for (Platform::LineRenderer* line : runtime.FindObjectsOfType<Platform::LineRenderer>()) {
        if (!line->IsActiveAndEnabled() || line->PositionCount() < 2) continue;
        // The line's colour is tinted by its material's, so a line without a material keeps its
        // own.
        const glm::vec4 color = line->Color() * MaterialColor(line->GetMaterial());
        const std::vector<glm::vec3>& points = line->Positions();
        const float halfWidth = line->Width() / 2.0f;
        // Each segment a quad of two triangles, widened across the line as
        // the camera sees it.
        for (std::size_t i = 0; i + 1 < points.size(); ++i) {
            const glm::vec3 a = points[i], b = points[i + 1];
            const glm::vec3 along = b - a;
            // Square to both the segment and the direction to the camera, so the strip turns its
            // flat side to the viewer. A segment from (0, 0, 0) to (4, 0, 0) seen from (2, 3, 0)
            // is widened along z.
            glm::vec3 across = glm::cross(along, cameraPosition - (a + b) * 0.5f);
            const float length = glm::length(across);
            // Zero when both points are the same or the segment points straight at the camera:
            // there is no width to show then, and the division below would fail.
            if (length <= 0.0f) continue;
            // Brings the vector to half the line's width whatever the segment's length: at width
            // 0.2 a product of length 12 becomes 0.1 to each side.
            across *= halfWidth / length;
            const glm::vec3 corners[6] = {a - across, a + across, b + across, a - across, b + across, b - across};
            for (const glm::vec3& p : corners)
                _lineVertices.insert(_lineVertices.end(), {p.x, p.y, p.z, color.r, color.g, color.b, color.a});
        }
    }
    // With no segments the stream is left as it was and no draw is made.
    if (_lineVertices.empty()) return;
    _flatProgram.Use();
    glUniformMatrix4fv(_flatProgram.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    _lineStream.Upload(_lineVertices.data(), _lineVertices.size());
    // Upload has bound the stream's vertex array already. Each segment adds 42 floats, which at
    // seven a vertex are the six corners of its quad.
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_lineVertices.size() / 7));
}

}  // namespace Brezzo
