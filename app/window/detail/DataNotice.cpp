#include "app/window/detail/DataNotice.h"

#include <algorithm>

#include "app/window/detail/UiPass.h"
#include "platform/runtime/DataProblems.h"
#include "platform/ui/Strings.h"

namespace Brezzo {

namespace {
std::string Said(std::string_view key) { return Platform::Strings::Instance().Get(key); }
}  // namespace

std::string DataNotice::Text(const Platform::DataProblems& problems) {
    using Kind = Platform::DataProblems::Kind;
    // The gravest first: what is being lost now, then what was found wrong.
    if (problems.Has(Kind::NotSaved)) return Said("noticeNotSaved");
    if (problems.Has(Kind::NotSent)) return Said("noticeNotSent");
    if (problems.Has(Kind::NotOpened)) return Said("noticeNotOpened");
    if (problems.Has(Kind::SetAside)) return Said("noticeSetAside");
    if (problems.Has(Kind::LeftInPlace)) return Said("noticeLeftInPlace");
    return "";
}

void DataNotice::Draw(UiPass& pass, glm::ivec2 viewport, const std::string& text) {
    if (text.empty()) return;
    const float unit = std::max(static_cast<float>(std::min(viewport.x, viewport.y)), 1.0f) / 720.0f;
    const float textSize = 22.0f * unit;
    const glm::vec2 min(8.0f * unit, 8.0f * unit);
    const float width = static_cast<float>(viewport.x) - 16.0f * unit;
    // A text wider than a portrait window (most languages' on a phone)
    // breaks onto more lines, and the strip grows to hold them.
    const float height = std::max(36.0f * unit, pass.TextExtent(text, width, textSize).y + 12.0f * unit);
    const glm::vec2 max = min + glm::vec2(width, height);
    pass.BeginScreen(viewport);
    pass.DrawRectangle(min, max, glm::vec4(0.55f, 0.08f, 0.05f, 0.8f));
    pass.DrawText(text, min, max, textSize, glm::vec4(1.0f));
    pass.EndScreen();
}

}  // namespace Brezzo
