#include "app/window/detail/DataNotice.h"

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
    const glm::vec2 size(static_cast<float>(viewport.x) - 16.0f * unit, 36.0f * unit);
    const glm::vec2 min(8.0f * unit, 8.0f * unit);
    pass.BeginScreen(viewport);
    pass.DrawRectangle(min, min + size, glm::vec4(0.55f, 0.08f, 0.05f, 0.8f));
    pass.DrawText(text, min, min + size, 22.0f * unit, glm::vec4(1.0f));
    pass.EndScreen();
}

}  // namespace Brezzo
