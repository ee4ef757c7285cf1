#pragma once

#include <array>
#include <cstddef>

#include <glm/vec2.hpp>

namespace Brezzo {

// How large the world is drawn, as a fraction of the window's size; the
// picture is then stretched to fill the window and the interface drawn over
// it at the window's own size, so text stays sharp. A software renderer's
// cost is its pixels: at 0.7 it shades half as many.
//
// The player chooses a fixed fraction or leaves it to the game, which steps
// down when frames keep coming late (a software renderer, a machine busy
// with other work) and back up once frames have long had time to spare.
class RenderScale {
public:
    // The fractions the game steps through, largest first. The last lies
    // below what the player can choose: on a machine that busy, frames on
    // time matter more than a sharper world.
    static constexpr std::array<float, 6> steps{1.0f, 0.85f, 0.7f, 0.6f, 0.5f, 0.4f};
    // The least fraction the player can choose.
    static constexpr float lowestChoice = 0.5f;
    // Frames judged together before a step down, and the calm frames a step
    // up waits for.
    static constexpr int judged = 30;
    static constexpr int calmBeforeStepUp = 240;

    // 0 (or less): the game chooses. Otherwise that fraction, kept within
    // the lowest choice and the largest step.
    void Choose(float choice);
    bool Automatic() const { return _automatic; }

    // One frame as the window timed it: `interval` from the start of the
    // last frame to the start of this one, `work` what this frame took
    // before any pacing sleep, `period` the frame period aimed at (all in
    // seconds). A stall of more than a quarter second (a scene loading, the
    // window being dragged) says nothing about the load and is not judged.
    void AddFrame(double interval, double work, double period);

    float Scale() const { return _automatic ? steps[_step] : _chosen; }
    // The world's picture for a window of `window` pixels, at least 1 × 1.
    glm::ivec2 WorldSize(glm::ivec2 window) const;

private:
    bool _automatic = true;
    float _chosen = 1.0f;
    std::size_t _step = 0;
    int _frames = 0;
    int _late = 0;
    int _calm = 0;
};

}  // namespace Brezzo
