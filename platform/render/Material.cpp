/*
 * Keeps a material's parameters in three lists that are searched entry by entry for an integer id.
 * Calls by name turn the name into an id and go on to the id versions, which end in the Find, Set
 * and Get templates. The lists are separate, so one name can hold a float, a vector and a colour
 * at once.
 */
#include "platform/render/Material.h"

#include "platform/render/MaterialProperty.h"

namespace Platform {

namespace {
// The pointer returned is good only until the list next grows. If a name is listed twice, the
// first entry wins.
template <class V>
MaterialParameter<V>* Find(std::vector<MaterialParameter<V>>& parameters, int id) {
    for (MaterialParameter<V>& parameter : parameters) {
        // An entry from level data has id -1 until a search reaches it. Resolving must come before
        // the comparison, or the entry would not match.
        if (parameter.id < 0) parameter.id = MaterialProperty::Id(parameter.name);
        if (parameter.id == id) return &parameter;
    }
    return nullptr;
}

template <class V>
void Set(std::vector<MaterialParameter<V>>& parameters, int id, const V& value) {
    if (MaterialParameter<V>* found = Find(parameters, id)) {
        found->value = value;
        return;
    }
    // The name is recovered from the id, so the new entry carries both, like a resolved one from
    // level data.
    parameters.push_back({MaterialProperty::Name(id), value, id});
}

template <class V>
V Get(std::vector<MaterialParameter<V>>& parameters, int id, const V& unset) {
    const MaterialParameter<V>* found = Find(parameters, id);
    return found ? found->value : unset;
}
}  // namespace

void Material::SetFloat(int id, float value) { Set(_floats, id, value); }
float Material::GetFloat(int id) const { return Get(_floats, id, 0.0f); }
void Material::SetVector(int id, const glm::vec4& value) { Set(_vectors, id, value); }
glm::vec4 Material::GetVector(int id) const { return Get(_vectors, id, glm::vec4(0.0f)); }
void Material::SetColor(int id, const glm::vec4& value) { Set(_colors, id, value); }
glm::vec4 Material::GetColor(int id) const { return Get(_colors, id, glm::vec4(1.0f)); }
bool Material::HasFloat(int id) const { return Find(_floats, id) != nullptr; }
bool Material::HasVector(int id) const { return Find(_vectors, id) != nullptr; }
bool Material::HasColor(int id) const { return Find(_colors, id) != nullptr; }

void Material::SetFloat(std::string_view name, float value) { SetFloat(MaterialProperty::Id(name), value); }
float Material::GetFloat(std::string_view name) const { return GetFloat(MaterialProperty::Id(name)); }
void Material::SetVector(std::string_view name, const glm::vec4& value) {
    SetVector(MaterialProperty::Id(name), value);
}
glm::vec4 Material::GetVector(std::string_view name) const { return GetVector(MaterialProperty::Id(name)); }
void Material::SetColor(std::string_view name, const glm::vec4& value) { SetColor(MaterialProperty::Id(name), value); }
glm::vec4 Material::GetColor(std::string_view name) const { return GetColor(MaterialProperty::Id(name)); }

std::unique_ptr<Material> Material::Instantiate() const {
    auto copy = std::make_unique<Material>();
    copy->SetName(Name() + " (Instance)");
    // The lists are copied by value, resolved ids included, so later changes to either material do
    // not reach the other.
    copy->_shader = _shader;
    copy->_floats = _floats;
    copy->_vectors = _vectors;
    copy->_colors = _colors;
    return copy;
}

}  // namespace Platform
