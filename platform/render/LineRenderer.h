#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Material.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Handle.h"

namespace Platform {

template <class T>
class TypeBuilder;

// A line through a list of world points, drawn while enabled.
class LineRenderer final : public Behaviour {
public:
    int PositionCount() const { return static_cast<int>(_positions.size()); }
    // New points start at the world origin.
    void SetPositionCount(int count);
    // An index outside [0, PositionCount) is a std::out_of_range naming it.
    const glm::vec3& GetPosition(int index) const;
    void SetPosition(int index, const glm::vec3& position);
    const std::vector<glm::vec3>& Positions() const { return _positions; }
    void SetPositions(std::vector<glm::vec3> positions) { _positions = std::move(positions); }

    float Width() const { return _width; }
    void SetWidth(float width) { _width = width; }
    const glm::vec4& Color() const { return _color; }
    void SetColor(const glm::vec4& color) { _color = color; }
    Material* GetMaterial() const { return _material.Get(); }

    static void Describe(TypeBuilder<LineRenderer>& type);

private:
    std::size_t Checked(int index) const;

    std::vector<glm::vec3> _positions;
    float _width = 0.1f;
    glm::vec4 _color{1.0f};
    Handle<Material> _material;
};

}  // namespace Platform
