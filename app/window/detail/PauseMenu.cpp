/*
 * Lays out, hit-tests and draws the pause menu without keeping any state. A tap and a drawn frame
 * each work out the boxes anew from the viewport, so what is seen and what answers agree only
 * while both are given the same size. A tap's choice is just returned, and acting on it is left to
 * the caller.
 */
#include "app/window/detail/PauseMenu.h"

#include <algorithm>

#include "app/window/detail/UiPass.h"
#include "platform/ui/Strings.h"

namespace Brezzo {

namespace {
const std::string& Text(std::string_view key) { return Platform::Strings::Instance().Get(key); }
}  // namespace

PauseMenu::Layout PauseMenu::LayOut(glm::ivec2 viewport) {
    const glm::vec2 size(viewport);
    // Designed at 720 pixels on the shorter side.
    const float unit = std::max(std::min(size.x, size.y), 1.0f) / 720.0f;
    const glm::vec2 centre = size * 0.5f;
    // Half sizes: the panel is 460 by 490 design pixels. In a 1920 × 1080 window the unit is 1.5,
    // which makes it 690 by 735.
    const glm::vec2 panelHalf = glm::vec2(230.0f, 245.0f) * unit;
    const glm::vec2 buttonHalf = glm::vec2(170.0f, 46.0f) * unit;
    auto around = [](glm::vec2 c, glm::vec2 half) { return Box{c - half, c + half}; };
    Layout layout;
    layout.panel = around(centre, panelHalf);
    layout.title = around(centre + glm::vec2(0.0f, 165.0f) * unit, glm::vec2(200.0f, 40.0f) * unit);
    // Y grows upwards. The button centres lie 110 apart and each button is 92 high, so 18 design
    // pixels stay free between neighbours and a point never falls in two of them.
    layout.resume = around(centre + glm::vec2(0.0f, 65.0f) * unit, buttonHalf);
    layout.settings = around(centre - glm::vec2(0.0f, 45.0f) * unit, buttonHalf);
    layout.quit = around(centre - glm::vec2(0.0f, 155.0f) * unit, buttonHalf);
    layout.textSize = 40.0f * unit;
    return layout;
}

PauseMenu::Choice PauseMenu::At(glm::ivec2 viewport, glm::vec2 point) {
    const Layout layout = LayOut(viewport);
    if (layout.resume.Contains(point)) return Choice::Resume;
    if (layout.settings.Contains(point)) return Choice::Settings;
    if (layout.quit.Contains(point)) return Choice::Quit;
    // The title, the gaps and the dimmed surroundings choose nothing.
    return Choice::None;
}

void PauseMenu::Draw(UiPass& pass, glm::ivec2 viewport) {
    const Layout layout = LayOut(viewport);
    const glm::vec4 white(1.0f), ink(0.16f, 0.24f, 0.36f, 1.0f);
    pass.BeginScreen(viewport);
    // The frozen game dimmed behind the menu.
    pass.DrawRectangle(glm::vec2(0.0f), glm::vec2(viewport), glm::vec4(0.05f, 0.08f, 0.15f, 0.55f));
    pass.DrawSprite("panel", layout.panel.min, layout.panel.max, white);
    pass.DrawText(Text("paused"), layout.title.min, layout.title.max, layout.textSize * 1.3f, ink);
    pass.DrawSprite("button-green", layout.resume.min, layout.resume.max, white);
    pass.DrawText(Text("resume"), layout.resume.min, layout.resume.max, layout.textSize, white);
    pass.DrawSprite("button-blue", layout.settings.min, layout.settings.max, white);
    pass.DrawText(Text("settings"), layout.settings.min, layout.settings.max, layout.textSize, white);
    pass.DrawSprite("button", layout.quit.min, layout.quit.max, white);
    pass.DrawText(Text("quit"), layout.quit.min, layout.quit.max, layout.textSize, white);
    pass.EndScreen();
}

}  // namespace Brezzo
