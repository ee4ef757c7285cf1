#pragma once

#include <array>
#include <cstddef>
#include <string>

#include <glm/glm.hpp>

namespace Brezzo {

class UiPass;

// The frames-per-second figure F3 shows in the top-left corner: the mean
// over the last second or so of frames, and the slowest of them.
class FrameMeter {
public:
    // The wall time from one frame's start to the next.
    void Add(double seconds);
    // E.g. "60 fps  16.7 ms (worst 18.2 ms)"; empty before any frame.
    std::string Text() const;
    void Draw(UiPass& pass, glm::ivec2 viewport) const;

private:
    static constexpr std::size_t span = 60;
    std::array<double, span> _seconds{};
    std::size_t _count = 0, _next = 0;
};

}  // namespace Brezzo
