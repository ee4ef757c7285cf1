/*
 * Ties the render types to level data. RegisterRenderTypes gives the type registry a data name for
 * each type, together with a Describe function that binds field names to members and may add a
 * validator. The validators report bad values through the read context under the name of the field
 * at fault. Each Describe is a static member of its class, which is what lets it and its lambdas
 * reach the private fields.
 */
#include "platform/render/RenderTypes.h"

#include <string>

#include "platform/content/FieldChecks.h"
#include "platform/content/ReadContext.h"
#include "platform/content/TypeBuilder.h"
#include "platform/content/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraBrain.h"
#include "platform/render/Environment.h"
#include "platform/render/FollowBody.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Model.h"
#include "platform/render/ModelRenderer.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/RigCamera.h"

namespace Platform {

// The names in quotes are the keys of the level data, so renaming one means changing the data as
// well, while a member can be renamed freely.
void Camera::Describe(TypeBuilder<Camera>& type) {
    type.Field("fieldOfView", &Camera::_fieldOfView)
        .Field("nearClipPlane", &Camera::_nearClipPlane)
        .Field("farClipPlane", &Camera::_farClipPlane)
        .Field("kind", &Camera::_kind)
        .Field("backgroundColor", &Camera::_backgroundColor)
        .Field("overlayStack", &Camera::_overlayStack)
        .Validate([](const Camera& camera, ReadContext& context) {
            // Both ends are excluded: 0 degrees would give an image of no height, and at 180 the
            // tangent of the half angle has no finite value. The test is written as a negated "in
            // range" because comparisons with NaN are false, so NaN is reported too. The other
            // validators here use the same form.
            if (!(camera._fieldOfView > 0.0f && camera._fieldOfView < 180.0f))
                context.FieldError("fieldOfView",
                                   "must lie between 0 and 180 degrees, found " + NumberText(camera._fieldOfView));
            // A perspective projection needs a near plane in front of the eye; at distance 0 depth
            // could not be told apart.
            if (!(camera._nearClipPlane > 0.0f))
                context.FieldError("nearClipPlane", "must be above 0, found " + NumberText(camera._nearClipPlane));
            // Equal planes are refused as well, since the projection divides by the distance
            // between them. With near at 0.3, a far plane of 0.3 is an error and 0.31 passes.
            if (!(camera._farClipPlane > camera._nearClipPlane))
                context.FieldError("farClipPlane", "must lie beyond nearClipPlane (" +
                                                       NumberText(camera._nearClipPlane) + "), found " +
                                                       NumberText(camera._farClipPlane));
        });
}

void FollowBody::Describe(TypeBuilder<FollowBody>& type) {
    type.Field("followOffset", &FollowBody::_followOffset)
        .Field("damping", &FollowBody::_damping)
        .Validate([](const FollowBody& body, ReadContext& context) {
            const glm::vec3& d = body._damping;
            // Zero is allowed and means rigid following: Damp then returns the whole gap and never
            // divides by the damping. One bad axis is enough for the error, which does not say
            // which axis it was.
            if (!(d.x >= 0.0f && d.y >= 0.0f && d.z >= 0.0f))
                context.FieldError("damping", "seconds must not be negative");
        });
}

void RigCamera::Describe(TypeBuilder<RigCamera>& type) {
    type.Field("follow", &RigCamera::_follow).Field("priority", &RigCamera::_priority);
}

// Nothing is read from level data: the brain's one field is the live camera, which LateUpdate sets
// anew every frame.
void CameraBrain::Describe(TypeBuilder<CameraBrain>&) {}

void Mesh::Describe(TypeBuilder<Mesh>& type) {
    type.Field("vertices", &Mesh::_vertices)
        .Field("triangles", &Mesh::_triangles)
        .Validate([](const Mesh& mesh, ReadContext& context) {
            // Seven indices would make two triangles and leave one index over. An empty list
            // passes, so a mesh may hold vertices alone, to be used as places.
            if (mesh._triangles.size() % 3 != 0)
                context.FieldError("triangles", "holds " + std::to_string(mesh._triangles.size()) +
                                                    " indices, not a whole number of triangles");
            for (std::size_t i = 0; i < mesh._triangles.size(); ++i) {
                const std::int32_t index = mesh._triangles[i];
                // With 4 vertices the valid indices are 0 to 3. The sign is tested first, so the
                // cast to an unsigned type only sees values it can hold.
                if (index < 0 || static_cast<std::size_t>(index) >= mesh._vertices.size()) {
                    context.FieldError("triangles", "entry " + std::to_string(i) + " is " + std::to_string(index) +
                                                        ", but there are " + std::to_string(mesh._vertices.size()) +
                                                        " vertices");
                    // One report per mesh is enough; a vertex list that is too short would
                    // otherwise give an error for nearly every later entry.
                    break;
                }
            }
        });
}

void Model::Describe(TypeBuilder<Model>& type) {
    type.Field("parts", &Model::_parts).Validate([](const Model& model, ReadContext& context) {
        if (model._parts.empty()) context.FieldError("parts", "a model needs at least one part");
        // Unlike the mesh check, this loop runs on after an error, so each bad part is named by
        // its index, counted from 0.
        for (std::size_t i = 0; i < model._parts.size(); ++i) {
            const ModelPart& part = model._parts[i];
            const glm::vec3& size = part.size;
            // A side of 0 would flatten the solid and leave some of its triangles without area,
            // and so without a normal.
            if (!(size.x > 0.0f && size.y > 0.0f && size.z > 0.0f))
                context.FieldError("parts", "part " + std::to_string(i) + " has a size of " + NumberText(size.x) +
                                                " x " + NumberText(size.y) + " x " + NumberText(size.z) +
                                                "; every side must be above 0");
            // The top is checked for every shape, though only cylinders use it. 0 narrows a
            // cylinder to a point, 1 keeps it straight, and values up to 4 make it wider at the
            // top than at the bottom.
            if (!(part.top >= 0.0f && part.top <= 4.0f))
                context.FieldError("parts", "part " + std::to_string(i) + " has a top of " + NumberText(part.top) +
                                                "; it must lie between 0 and 4");
        }
    });
}

void ModelRenderer::Describe(TypeBuilder<ModelRenderer>& type) {
    type.Field("model", &ModelRenderer::_model).Field("castShadows", &ModelRenderer::_castShadows);
}

// The stored direction may have any length and is scaled to 1 here. The default (0.45, 1, -0.55)
// has length 1.227 and gives about (0.37, 0.82, -0.45). A zero vector has no direction, so
// straight up stands in for it and the division by zero is avoided.
glm::vec3 Environment::TowardsSun() const {
    const float length = glm::length(_sunDirection);
    return length > 0.0f ? _sunDirection / length : glm::vec3(0.0f, 1.0f, 0.0f);
}

void Environment::Describe(TypeBuilder<Environment>& type) {
    type.Field("skyTop", &Environment::_skyTop)
        .Field("skyHorizon", &Environment::_skyHorizon)
        .Field("landColor", &Environment::_landColor)
        .Field("fogStart", &Environment::_fogStart)
        .Field("fogEnd", &Environment::_fogEnd)
        .Field("sunDirection", &Environment::_sunDirection)
        .Field("sunColor", &Environment::_sunColor)
        .Field("ambientSky", &Environment::_ambientSky)
        .Field("ambientGround", &Environment::_ambientGround)
        .Field("shadowStrength", &Environment::_shadowStrength)
        .Validate([](const Environment& environment, ReadContext& context) {
            if (!(environment._fogStart >= 0.0f))
                context.FieldError("fogStart", "must not be negative, found " + NumberText(environment._fogStart));
            // The end must be strictly greater, so the haze always has a stretch to build up over.
            // The message quotes fogStart because the fault may lie in either value.
            if (!(environment._fogEnd > environment._fogStart))
                context.FieldError("fogEnd", "must lie beyond fogStart (" + NumberText(environment._fogStart) +
                                                 "), found " + NumberText(environment._fogEnd));
            // Only the zero vector is refused here; the length does not matter, because TowardsSun
            // normalises it.
            if (!(glm::length(environment._sunDirection) > 0.0f))
                context.FieldError("sunDirection", "must point somewhere, not be zero");
            if (!(environment._shadowStrength >= 0.0f && environment._shadowStrength <= 1.0f))
                context.FieldError("shadowStrength",
                                   "must lie between 0 and 1, found " + NumberText(environment._shadowStrength));
        });
}

void MeshFilter::Describe(TypeBuilder<MeshFilter>& type) { type.Field("mesh", &MeshFilter::_mesh); }

// Only names and values come from the data. The ids stay at -1 until Find first reaches the entry.
void Material::Describe(TypeBuilder<Material>& type) {
    type.Field("shader", &Material::_shader)
        .Field("floats", &Material::_floats)
        .Field("vectors", &Material::_vectors)
        .Field("colors", &Material::_colors)
        .Validate([](const Material& material, ReadContext& context) {
            // A generic lambda, because the float list and the two vector lists have different
            // element types. A name is required since it is the only thing an id can be resolved
            // from; the report names the list but not the entry.
            auto check = [&context](const char* field, const auto& parameters) {
                for (const auto& parameter : parameters)
                    if (parameter.name.empty()) context.FieldError(field, "a parameter has no name");
            };
            check("floats", material._floats);
            check("vectors", material._vectors);
            check("colors", material._colors);
        });
}

// The data's material becomes the shared one. The renderer's own copy is not described, as it
// comes into being only when GetMaterial is called.
void MeshRenderer::Describe(TypeBuilder<MeshRenderer>& type) { type.Field("material", &MeshRenderer::_sharedMaterial); }

void LineRenderer::Describe(TypeBuilder<LineRenderer>& type) {
    type.Field("positions", &LineRenderer::_positions)
        .Field("width", &LineRenderer::_width, FieldAttribute::Range(0.0, 100.0))
        .Field("color", &LineRenderer::_color)
        .Field("material", &LineRenderer::_material);
}

// Rate times lifetime gives the number of particles alive once emission is steady: 10 a second for
// 5 seconds is 50 by default, while both upper limits together would allow 600000.
void ParticleEmitter::Describe(TypeBuilder<ParticleEmitter>& type) {
    type.Field("emissionEnabled", &ParticleEmitter::_emissionEnabled)
        .Field("emissionRate", &ParticleEmitter::_emissionRate, FieldAttribute::Range(0.0, 10000.0))
        .Field("lifetime", &ParticleEmitter::_lifetime, FieldAttribute::Range(0.0, 60.0, "seconds"))
        .Field("startSpeed", &ParticleEmitter::_startSpeed, FieldAttribute::Range(0.0, 100.0))
        .Field("startSize", &ParticleEmitter::_startSize, FieldAttribute::Range(0.0, 100.0))
        .Field("startColor", &ParticleEmitter::_startColor);
}

// Enums and records are registered ahead of the types whose fields use them: PrimitiveShape, then
// ModelPart, then Model. A new render type needs its entry here as well as its Describe.
void RegisterRenderTypes() {
    TypeRegistry& registry = TypeRegistry::Instance();
    registry.RegisterEnum<CameraKind>("CameraKind", {{"Base", CameraKind::Base}, {"Overlay", CameraKind::Overlay}});
    // The id is left out on purpose of the record's fields: ids are handed out in order of first
    // lookup, so a number written in data could mean another name in the next run.
    registry.RegisterRecord<MaterialParameter<float>>("MaterialFloat", [](TypeBuilder<MaterialParameter<float>>& type) {
        type.Field("name", &MaterialParameter<float>::name).Field("value", &MaterialParameter<float>::value);
    });
    // This one record serves both the vectors and the colours of a material, since both lists hold
    // the same C++ type.
    registry.RegisterRecord<MaterialParameter<glm::vec4>>("MaterialVector",
                                                          [](TypeBuilder<MaterialParameter<glm::vec4>>& type) {
                                                              type.Field("name", &MaterialParameter<glm::vec4>::name)
                                                                  .Field("value", &MaterialParameter<glm::vec4>::value);
                                                          });
    registry.RegisterEnum<PrimitiveShape>("PrimitiveShape", {{"Box", PrimitiveShape::Box},
                                                             {"Cylinder", PrimitiveShape::Cylinder},
                                                             {"Cone", PrimitiveShape::Cone},
                                                             {"Sphere", PrimitiveShape::Sphere},
                                                             {"Prism", PrimitiveShape::Prism}});
    registry.RegisterRecord<ModelPart>("ModelPart", [](TypeBuilder<ModelPart>& type) {
        type.Field("shape", &ModelPart::shape)
            .Field("position", &ModelPart::position)
            .Field("rotation", &ModelPart::rotation)
            .Field("size", &ModelPart::size)
            .Field("color", &ModelPart::color)
            .Field("top", &ModelPart::top);
    });
    registry.RegisterComponent<Camera>("Camera", &Camera::Describe);
    registry.RegisterComponent<FollowBody>("FollowBody", &FollowBody::Describe);
    registry.RegisterComponent<RigCamera>("RigCamera", &RigCamera::Describe);
    registry.RegisterComponent<CameraBrain>("CameraBrain", &CameraBrain::Describe);
    registry.RegisterComponent<Environment>("Environment", &Environment::Describe);
    registry.RegisterAsset<Mesh>("Mesh", &Mesh::Describe);
    registry.RegisterComponent<MeshFilter>("MeshFilter", &MeshFilter::Describe);
    registry.RegisterAsset<Material>("Material", &Material::Describe);
    registry.RegisterComponent<MeshRenderer>("MeshRenderer", &MeshRenderer::Describe);
    registry.RegisterAsset<Model>("Model", &Model::Describe);
    registry.RegisterComponent<ModelRenderer>("ModelRenderer", &ModelRenderer::Describe);
    registry.RegisterComponent<LineRenderer>("LineRenderer", &LineRenderer::Describe);
    registry.RegisterComponent<ParticleEmitter>("ParticleEmitter", &ParticleEmitter::Describe);
}

}  // namespace Platform
