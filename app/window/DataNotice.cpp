/*
 * Picks the one message the player should see and draws it as a red bar, scaled to the viewport;
 * an empty text draws nothing.
 */
#include "app/window/DataNotice.h"

#include <algorithm>

#include "app/window/UiPass.h"
#include "platform/runtime/DataProblems.h"

namespace Brezzo {

std::string DataNotice::Text(const Platform::DataProblems& problems) {
    // Lost data outranks a save set aside, so when both hold just the first is shown.
    if (problems.DataLost()) return "Progress cannot be saved - details in the terminal";
    const bool setAside = std::any_of(problems.Problems().begin(), problems.Problems().end(), [](const auto& problem) {
        return problem.kind == Platform::DataProblems::Kind::SetAside;
    });
    return setAside ? "A damaged save was set aside - details in the terminal" : "";
}

void DataNotice::Draw(UiPass& pass, glm::ivec2 viewport, const std::string& text) {
    if (text.empty()) return;
    // Sizes are given for a shorter side of 720 pixels: at 1440 the unit is 2 and the bar 72
    // pixels high. The floor of 1 keeps the unit above zero for an empty viewport.
    const float unit = std::max(static_cast<float>(std::min(viewport.x, viewport.y)), 1.0f) / 720.0f;
    const glm::vec2 size(static_cast<float>(viewport.x) - 16.0f * unit, 36.0f * unit);
    const glm::vec2 min(8.0f * unit, 8.0f * unit);
    pass.BeginScreen(viewport);
    pass.DrawRectangle(min, min + size, glm::vec4(0.55f, 0.08f, 0.05f, 0.8f));
    pass.DrawText(text, min, min + size, 22.0f * unit, glm::vec4(1.0f));
    pass.EndScreen();
}

}  // namespace Brezzo
