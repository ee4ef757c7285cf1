/*
 * Splits each frame's shadow casters into those a kept picture holds and those drawn over it, by
 * comparing each with the state stored under its id. Changed or vanished casters mark their old
 * place as spoiled before the redraw is decided, and only a redraw admits new ones. The next call
 * overwrites the returned plan.
 */
#include "app/window/detail/StillCasters.h"

#include <algorithm>

namespace Brezzo {

const StillCasters::Plan& StillCasters::Update(std::int64_t frame, const glm::mat4& region,
                                               const std::vector<Caster>& casters) {
    const bool refit = !_drawn || region != _region;
    bool settled = false;
    _plan.spoiled.clear();
    for (const Caster& caster : casters) {
        const State fresh{caster.shape, caster.version, caster.world, {caster.centre, caster.reach},
                          frame,        frame,          restFrames,   false};
        auto [it, added] = _states.try_emplace(caster.id, fresh);
        State& state = it->second;
        if (!added && (state.shape != caster.shape || state.version != caster.version || state.world != caster.world)) {
            // Its old shadow would stay behind in the kept picture.
            const std::int64_t rest = state.kept ? std::min(state.rest * 2, longestRest) : state.rest;
            // Taken before the state is overwritten, as the shadow to clear lies at the old place.
            if (state.kept) _plan.spoiled.push_back(state.ball);
            state = fresh;
            state.rest = rest;
        }
        state.seen = frame;
        settled = settled || (!state.kept && frame - state.stillSince >= state.rest);
    }
    for (auto it = _states.begin(); it != _states.end();) {
        if (it->second.seen == frame) {
            ++it;
            continue;
        }
        if (it->second.kept) _plan.spoiled.push_back(it->second.ball);
        // This drops the lengthened rest too, so a returning id starts again at restFrames.
        it = _states.erase(it);
    }
    // Casters first seen at frame 0 are rested by frame 10, but with no refit they wait until
    // frame 30.
    _plan.redraw = refit || (settled && frame - _drawnFrame >= settleFrames);
    if (_plan.redraw) {
        _plan.spoiled.clear();
        _region = region;
        _drawn = true;
        _drawnFrame = frame;
        for (auto& [id, state] : _states) state.kept = frame - state.stillSince >= state.rest;
    }
    _plan.still.clear();
    _plan.moving.clear();
    for (std::size_t i = 0; i < casters.size(); ++i)
        (_states.at(casters[i].id).kept ? _plan.still : _plan.moving).push_back(i);
    return _plan;
}

}  // namespace Brezzo
