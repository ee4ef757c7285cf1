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
// Frames still late at the last step, the game draws a stretch of frames
// at the full size again and keeps whichever of the two did less work:
// where the time goes elsewhere than the world's pixels (a software
// renderer waiting its turn on a machine whose every core is busy), a
// smaller world only blurs the picture. Such a comparison is made again
// after a while, as the load may have changed; less often each time it
// changes nothing.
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
    // In a comparison the smaller world wins when its frames did at least
    // this share less work. The next is made no sooner than this many
    // frames later, twice as many after one that changed nothing, up to the
    // longest wait.
    static constexpr double leastGain = 0.1;
    static constexpr int firstWait = 600;
    static constexpr int longestWait = 4800;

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
    void StartJudging();
    void ChangeStep(std::size_t step);
    void EndComparison(double work);

    bool _automatic = true;
    float _chosen = 1.0f;
    std::size_t _step = 0;
    int _frames = 0;
    int _late = 0;
    int _calm = 0;
    // The work of the frames judged so far, and how many of them count: the
    // first frames after a change make the new pictures and are not typical.
    double _work = 0.0;
    int _worked = 0;
    int _sinceChange = 0;
    // A comparison: the step the frames before were judged at, and their
    // mean work. Once one has been made, late frames at the full size are
    // compared with the last step at once instead of stepping down.
    bool _comparing = false;
    bool _compared = false;
    std::size_t _comparedStep = 0;
    double _comparedWork = 0.0;
    int _wait = 0;
    int _nextWait = firstWait;
};

}  // namespace Brezzo
