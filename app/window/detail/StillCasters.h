#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

namespace Brezzo {

// Which shadow casters the sun's picture of things at rest holds. A town
// stands still until the tornado takes it, so the depths of what rests are
// drawn once and kept, and each frame draws only what moves over a copy of
// them. The kept picture is drawn again when its region moves, and now and
// then to take in casters that have come to rest; where something in it
// moves or goes, only that part of it is.
class StillCasters {
public:
    struct Caster {
        const void* id;         // whatever stays the same for one caster from frame to frame
        const void* shape;      // what it draws
        std::uint64_t version;  // which upload of that shape
        glm::mat4 world;
        // A ball round it in the world.
        glm::vec3 centre;
        float reach;
    };
    struct Ball {
        glm::vec3 centre;
        float reach;
    };
    struct Plan {
        // The kept picture is out of date: clear it and draw `still` into it.
        bool redraw = false;
        // Otherwise, where kept casters stood that have moved or gone: clear
        // the kept picture under these balls and draw the `still` casters
        // there again.
        std::vector<Ball> spoiled;
        // Indices into the frame's casters: those the kept picture holds,
        // and those to draw over it this frame.
        std::vector<std::size_t> still, moving;
    };
    // A caster that has not changed for this many frames is at rest. Each
    // time one spoils the kept picture by moving again, it must rest twice
    // as long before it is kept again (up to the longest rest): a car that
    // drives and stops by turns soon stays among what moves.
    static constexpr std::int64_t restFrames = 10;
    static constexpr std::int64_t longestRest = 1280;
    // Casters come to rest are taken in at most this often, when nothing
    // else asks for a redraw.
    static constexpr std::int64_t settleFrames = 30;

    // `region` is the sun's view of this frame; a change of it redraws.
    const Plan& Update(std::int64_t frame, const glm::mat4& region, const std::vector<Caster>& casters);

private:
    struct State {
        const void* shape;
        std::uint64_t version;
        glm::mat4 world;
        Ball ball;
        std::int64_t stillSince;
        std::int64_t seen;
        std::int64_t rest;
        bool kept;
    };
    std::unordered_map<const void*, State> _states;
    glm::mat4 _region{0.0f};
    bool _drawn = false;
    std::int64_t _drawnFrame = 0;
    Plan _plan;
};

}  // namespace Brezzo
