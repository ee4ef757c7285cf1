/*
 * Shows the settings as rows and turns taps into changes, keeping no state of its own. LayOut
 * makes the boxes from the viewport; At finds the tapped one and names it as a Tap, Apply carries
 * that out on the GameSettings, and the next Draw reads the new value back through Value. At and
 * Draw must be given the same viewport for taps to land where the buttons appear. The order of the
 * Row enum is the order of the rows from top to bottom.
 */
#include "app/window/detail/SettingsPanel.h"

#include <algorithm>
#include <cmath>

#include "app/window/detail/UiPass.h"
#include "game/settings/GameSettings.h"
#include "platform/ui/Strings.h"

namespace Brezzo {

namespace {
// Decides which rows have two buttons instead of one. LayOut, At and Draw all ask here, so they
// agree on which boxes of a row are filled in.
bool Volume(SettingsPanel::Row row) {
    return row == SettingsPanel::Row::EffectsVolume || row == SettingsPanel::Row::MusicVolume;
}
std::string Text(std::string_view key) { return Platform::Strings::Instance().Get(key); }
std::string OnOff(bool on) { return Text(on ? "on" : "off"); }

// The render scale's choices, in the order a tap steps through them: the
// game's own first.
constexpr float scales[] = {0.0f, 1.0f, 0.85f, 0.7f, 0.5f};
// Compares with a tolerance, as a float that was stored or computed may miss the listed value
// slightly. The last choice wraps round: 0.5 leads to 0, the game's own. An unlisted 0.9 leads to
// 0.85; that second search skips the leading 0, which would otherwise be smaller than every
// positive share and win at once.
float NextScale(float scale) {
    for (std::size_t i = 0; i < std::size(scales); ++i)
        if (std::abs(scale - scales[i]) < 0.005f) return scales[(i + 1) % std::size(scales)];
    // A share set outside the panel: the next smaller choice.
    for (std::size_t i = 1; i < std::size(scales); ++i)
        if (scales[i] < scale) return scales[i];
    // Nothing smaller is listed, as for 0.45: back to the game's own choice.
    return scales[0];
}
}  // namespace

SettingsPanel::Layout SettingsPanel::LayOut(glm::ivec2 viewport) {
    const glm::vec2 size(viewport);
    // Designed at 720 pixels on the shorter side, as the pause menu.
    const float unit = std::max(std::min(size.x, size.y), 1.0f) / 720.0f;
    const glm::vec2 centre = size * 0.5f;
    auto around = [](glm::vec2 c, glm::vec2 half) { return Box{c - half, c + half}; };
    constexpr float rowHeight = 56.0f;
    Layout layout;
    layout.panel = around(centre, glm::vec2(320.0f, 330.0f) * unit);
    layout.title = around(centre + glm::vec2(0.0f, 276.0f) * unit, glm::vec2(260.0f, 34.0f) * unit);
    for (std::size_t i = 0; i < rowCount; ++i) {
        // The eight row centres run from 212 down to 212 - 7 × 56 = -180. The last row's boxes end
        // at -204 and the back button begins at -224, so a ninth row at this height would run into
        // it.
        const float y = 212.0f - rowHeight * static_cast<float>(i);
        RowLayout& row = layout.rows[i];
        row.label = Box{centre + glm::vec2(-295.0f, y - 24.0f) * unit, centre + glm::vec2(35.0f, y + 24.0f) * unit};
        const glm::vec2 valueCentre = centre + glm::vec2(170.0f, y) * unit;
        if (Volume(static_cast<Row>(i))) {
            // The buttons reach from 65 to 125 either side of the value's centre, ending level
            // with the single wide button of the other rows. The value keeps the 60 each way
            // between them.
            row.down = around(valueCentre - glm::vec2(95.0f, 0.0f) * unit, glm::vec2(30.0f, 24.0f) * unit);
            row.up = around(valueCentre + glm::vec2(95.0f, 0.0f) * unit, glm::vec2(30.0f, 24.0f) * unit);
            row.value = around(valueCentre, glm::vec2(60.0f, 24.0f) * unit);
        } else {
            row.value = around(valueCentre, glm::vec2(125.0f, 24.0f) * unit);
        }
    }
    layout.back = around(centre - glm::vec2(0.0f, 262.0f) * unit, glm::vec2(150.0f, 38.0f) * unit);
    layout.textSize = 30.0f * unit;
    return layout;
}

SettingsPanel::Tap SettingsPanel::At(glm::ivec2 viewport, glm::vec2 point) {
    const Layout layout = LayOut(viewport);
    if (layout.back.Contains(point)) return {Choice::Back, Row::Count};
    for (std::size_t i = 0; i < rowCount; ++i) {
        const Row row = static_cast<Row>(i);
        const RowLayout& box = layout.rows[i];
        // A row without volume buttons leaves down and up as empty boxes at the corner, which
        // still contain the point (0, 0), so they are tested for volumes only.
        if (Volume(row)) {
            if (box.down.Contains(point)) return {Choice::Down, row};
            if (box.up.Contains(point)) return {Choice::Up, row};
        } else if (box.value.Contains(point)) {
            return {Choice::Next, row};
        }
    }
    return {};
}

// The row alone picks the change: Back and a miss both carry Row::Count and end in false. True
// means that a setter was called, not that the value is a different one.
bool SettingsPanel::Apply(const Tap& tap, GameSettings& settings) {
    // Only the volume rows use this, and At gives those either Up or Down.
    const float step = tap.choice == Choice::Up ? GameSettings::volumeStep : -GameSettings::volumeStep;
    switch (tap.row) {
        case Row::EffectsVolume: settings.SetEffectsVolume(settings.EffectsVolume() + step); return true;
        case Row::MusicVolume: settings.SetMusicVolume(settings.MusicVolume() + step); return true;
        case Row::Haptics: settings.SetHaptics(!settings.Haptics()); return true;
        case Row::Shadows:
            // Steps through the values 0, 1, 2 and back to 0. A further quality would not be
            // reached without raising the 3.
            settings.SetShadows(static_cast<ShadowQuality>((static_cast<int>(settings.Shadows()) + 1) % 3));
            return true;
        case Row::RenderScale: settings.SetRenderScale(NextScale(settings.RenderScale())); return true;
        case Row::VerticalSync: settings.SetVerticalSync(!settings.VerticalSync()); return true;
        case Row::FullScreen: settings.SetFullScreen(!settings.FullScreen()); return true;
        case Row::Language: {
            // The next language of the tables after the one in use.
            const auto& languages = Platform::Strings::Instance().Languages();
            // Without any language there is no first entry to fall back on below.
            if (languages.empty()) return false;
            const std::string& inUse = Platform::Strings::Instance().InUse();
            // Stays at the first language when the one in use is not in the tables. With three
            // languages, the last (index 2) leads to (2 + 1) % 3 = 0.
            std::size_t next = 0;
            for (std::size_t i = 0; i < languages.size(); ++i)
                if (languages[i].code == inUse) next = (i + 1) % languages.size();
            settings.SetLanguage(languages[next].code);
            return true;
        }
        case Row::Count: return false;
    }
    return false;
}

// The same text key as the pause menu's settings button, so the two read alike.
std::string SettingsPanel::Title() { return Text("settings"); }
std::string SettingsPanel::BackText() { return Text("back"); }

std::string SettingsPanel::Label(Row row) {
    switch (row) {
        case Row::EffectsVolume: return Text("settingsEffects");
        case Row::MusicVolume: return Text("settingsMusic");
        case Row::Haptics: return Text("settingsVibration");
        case Row::Shadows: return Text("settingsShadows");
        case Row::RenderScale: return Text("settingsRenderScale");
        case Row::VerticalSync: return Text("settingsVerticalSync");
        case Row::FullScreen: return Text("settingsFullScreen");
        case Row::Language: return Text("settingsLanguage");
        case Row::Count: break;
    }
    return {};
}

std::string SettingsPanel::Value(Row row, const GameSettings& settings) {
    // Rounded rather than cut off, so a share stored a hair below 0.7 still reads 70 %.
    const auto percent = [](float volume) {
        return std::to_string(static_cast<int>(std::lround(volume * 100.0f))) + " %";
    };
    switch (row) {
        case Row::EffectsVolume: return percent(settings.EffectsVolume());
        case Row::MusicVolume: return percent(settings.MusicVolume());
        case Row::Haptics: return OnOff(settings.Haptics());
        case Row::Shadows: {
            const ShadowQuality quality = settings.Shadows();
            return Text(quality == ShadowQuality::Off   ? "off"
                        : quality == ShadowQuality::Low ? "shadowsLow"
                                                        : "shadowsHigh");
        }
        case Row::RenderScale:
            // Zero or less reads as automatic, the same test RenderScale::Choose makes.
            return settings.RenderScale() > 0.0f ? percent(settings.RenderScale()) : Text("renderScaleAuto");
        case Row::VerticalSync: return OnOff(settings.VerticalSync());
        case Row::FullScreen: return OnOff(settings.FullScreen());
        case Row::Language: {
            const std::string& inUse = Platform::Strings::Instance().InUse();
            for (const auto& language : Platform::Strings::Instance().Languages())
                if (language.code == inUse) return language.name;
            // No table entry has this code, so the bare code is shown instead of a name.
            return inUse;
        }
        case Row::Count: break;
    }
    return {};
}

void SettingsPanel::Draw(UiPass& pass, glm::ivec2 viewport, const GameSettings& settings) {
    const Layout layout = LayOut(viewport);
    const glm::vec4 white(1.0f), ink(0.16f, 0.24f, 0.36f, 1.0f);
    pass.BeginScreen(viewport);
    pass.DrawRectangle(glm::vec2(0.0f), glm::vec2(viewport), glm::vec4(0.05f, 0.08f, 0.15f, 0.55f));
    pass.DrawSprite("panel", layout.panel.min, layout.panel.max, white);
    pass.DrawText(Title(), layout.title.min, layout.title.max, layout.textSize * 1.4f, ink);
    for (std::size_t i = 0; i < rowCount; ++i) {
        const Row row = static_cast<Row>(i);
        const RowLayout& box = layout.rows[i];
        pass.DrawText(Label(row), box.label.min, box.label.max, layout.textSize, ink, Platform::TextAlignment::Left);
        // A volume's value is plain dark text between its buttons, as a tap on it does nothing. In
        // the other rows the value is itself the button.
        if (Volume(row)) {
            pass.DrawSprite("button-blue", box.down.min, box.down.max, white);
            pass.DrawText("-", box.down.min, box.down.max, layout.textSize * 1.2f, white);
            pass.DrawSprite("button-blue", box.up.min, box.up.max, white);
            pass.DrawText("+", box.up.min, box.up.max, layout.textSize * 1.2f, white);
            pass.DrawText(Value(row, settings), box.value.min, box.value.max, layout.textSize, ink);
        } else {
            pass.DrawSprite("button-blue", box.value.min, box.value.max, white);
            pass.DrawText(Value(row, settings), box.value.min, box.value.max, layout.textSize, white);
        }
    }
    pass.DrawSprite("button-green", layout.back.min, layout.back.max, white);
    pass.DrawText(BackText(), layout.back.min, layout.back.max, layout.textSize * 1.2f, white);
    pass.EndScreen();
}

}  // namespace Brezzo
