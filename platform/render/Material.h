#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/content/Asset.h"

namespace Platform {

template <class T>
class TypeBuilder;

// One named parameter of a material, as the level data writes it.
template <class V>
struct MaterialParameter {
    std::string name;
    V value{};
    int id = -1;  // MaterialProperty::Id(name), looked up on first use
};

// A shader by name with its parameters: vectors, floats and colours, each
// looked up by the id of its name. As a data asset it is shared by every
// renderer that names it; a renderer changes only its own instance (see
// MeshRenderer::GetMaterial). A parameter that was never set reads as zero.
class Material final : public Asset {
public:
    const std::string& Shader() const { return _shader; }
    void SetShader(std::string shader) { _shader = std::move(shader); }

    void SetFloat(int id, float value);
    float GetFloat(int id) const;
    void SetVector(int id, const glm::vec4& value);
    glm::vec4 GetVector(int id) const;
    // A colour is red, green, blue and alpha; unset colours read as white.
    void SetColor(int id, const glm::vec4& value);
    glm::vec4 GetColor(int id) const;
    bool HasFloat(int id) const;
    bool HasVector(int id) const;
    bool HasColor(int id) const;

    // By name, looking the id up each time: for tools and tests.
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetVector(std::string_view name, const glm::vec4& value);
    glm::vec4 GetVector(std::string_view name) const;
    void SetColor(std::string_view name, const glm::vec4& value);
    glm::vec4 GetColor(std::string_view name) const;

    // Everything set, for the renderer.
    const std::vector<MaterialParameter<float>>& Floats() const { return _floats; }
    const std::vector<MaterialParameter<glm::vec4>>& Vectors() const { return _vectors; }
    const std::vector<MaterialParameter<glm::vec4>>& Colors() const { return _colors; }

    // A copy with the same shader and parameters, named "<name> (Instance)".
    std::unique_ptr<Material> Instantiate() const;

    static void Describe(TypeBuilder<Material>& type);

private:
    std::string _shader;
    // Ids are resolved lazily as parameters are looked up, so these change
    // under const reads.
    mutable std::vector<MaterialParameter<float>> _floats;
    mutable std::vector<MaterialParameter<glm::vec4>> _vectors;
    mutable std::vector<MaterialParameter<glm::vec4>> _colors;
};

}  // namespace Platform
