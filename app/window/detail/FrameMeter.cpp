/*
 * Keeps the latest frame times in a ring of `span` entries and shows their average and worst as
 * one line of text at the window's top left. Nothing is drawn until a first time has been added.
 */
#include "app/window/detail/FrameMeter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

#include "app/window/detail/UiPass.h"

namespace Brezzo {

void FrameMeter::Add(double seconds) {
    _seconds[_next] = seconds;
    _next = (_next + 1) % span;
    _count = std::min(_count + 1, span);
}

std::string FrameMeter::Text() const {
    if (_count == 0) return {};
    // Before the ring is full, only its first `_count` entries hold times. Once it wraps their
    // order is lost, which matters to neither the mean nor the maximum.
    const auto end = _seconds.begin() + static_cast<std::ptrdiff_t>(_count);
    const double mean = std::accumulate(_seconds.begin(), end, 0.0) / static_cast<double>(_count);
    const double worst = *std::max_element(_seconds.begin(), end);
    char text[80];
    // The rate comes from the mean time, not from averaged rates: frames of 10 and 30 ms read as
    // 50 fps.
    std::snprintf(text, sizeof text, "%.0f fps  %.1f ms (worst %.1f ms)", mean > 0.0 ? 1.0 / mean : 0.0, mean * 1000.0,
                  worst * 1000.0);
    return text;
}

void FrameMeter::Draw(UiPass& pass, glm::ivec2 viewport) const {
    const std::string text = Text();
    if (text.empty()) return;
    const float unit = std::max(static_cast<float>(std::min(viewport.x, viewport.y)), 1.0f) / 720.0f;
    const float textSize = 24.0f * unit, margin = 10.0f * unit;
    // As wide as the figures, which grow on a slow frame: a fixed box broke
    // them onto a second line over the game's counters in a small window.
    const glm::vec2 size(pass.TextExtent(text, 0.0f, textSize).x + 2.0f * margin, 40.0f * unit);
    const glm::vec2 min(8.0f * unit, static_cast<float>(viewport.y) - size.y - 8.0f * unit);
    pass.BeginScreen(viewport);
    pass.DrawRectangle(min, min + size, glm::vec4(0.0f, 0.0f, 0.0f, 0.55f));
    pass.DrawText(text, min + glm::vec2(margin, 0.0f), min + size, textSize, glm::vec4(1.0f),
                  Platform::TextAlignment::Left);
    pass.EndScreen();
}

}  // namespace Brezzo
