/*
 * Resizes the point list and guards access by index: GetPosition and SetPosition both go through
 * Checked before they touch the vector.
 */
#include "platform/render/LineRenderer.h"

#include <stdexcept>
#include <string>

namespace Platform {

// Zero and negative counts empty the list. Shrinking drops points from the end; growing keeps
// those already set.
void LineRenderer::SetPositionCount(int count) { _positions.resize(count > 0 ? static_cast<std::size_t>(count) : 0u); }

std::size_t LineRenderer::Checked(int index) const {
    if (index < 0 || index >= PositionCount())
        throw std::out_of_range("line renderer on \"" + Name() + "\": point " + std::to_string(index) + " of " +
                                std::to_string(PositionCount()));
    return static_cast<std::size_t>(index);
}

const glm::vec3& LineRenderer::GetPosition(int index) const { return _positions[Checked(index)]; }

void LineRenderer::SetPosition(int index, const glm::vec3& position) { _positions[Checked(index)] = position; }

}  // namespace Platform
