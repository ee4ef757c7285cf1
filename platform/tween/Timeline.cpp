/*
 * Runs a group of tweens and callbacks as one tween, each part placed at a time on a shared clock.
 * The adding methods first pass through Unbegun, which refuses a timeline that has started, and
 * then change the driver, which keeps its parts sorted by time and its end equal to the owning
 * state's duration. The engine then treats the group like an ordinary tween: progress reaches
 * Apply, becomes seconds again, and RunTo advances the parts that are due. A nested part leaves
 * the engine's list, so the driver has to move and release it.
 */
#include "platform/tween/Timeline.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/tween/TweenEngine.h"

namespace Platform {

namespace {
// As for single tweens: a part due within float drift of now is due.
constexpr float timeTolerance = 1e-5f;

// NaN and infinity become 0 too. Part times must stay finite: Finish runs with an infinite now,
// and infinity minus an infinite time would be NaN.
float NonNegative(float seconds) { return std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f; }

class TimelineDriver final : public TweenDriver {
public:
    explicit TimelineDriver(TweenState& owner) : _owner(owner) {}
    // The parts live and end with their timeline.
    ~TimelineDriver() override {
        // The engine drops nested tweens from its list without releasing them, so it has to happen
        // here, even if a handle still keeps a part's state.
        for (Part& part : _parts)
            if (part.tween) part.tween->Release();
    }

    // The total time is read once, here, to work out the end. A part of 0.2 s placed at 0.3 moves
    // an end of 0.4 to 0.5, while one placed at 0.1 leaves it alone.
    void Place(float time, std::shared_ptr<TweenState> tween, std::function<void()> callback) {
        time = NonNegative(time);
        const float end = time + (tween ? tween->TotalTime() : 0.0f);
        // Parts at equal times keep the order they were placed in.
        const auto at = std::upper_bound(_parts.begin(), _parts.end(), time,
                                         [](float t, const Part& part) { return t < part.time; });
        _parts.insert(at, Part{time, std::move(tween), std::move(callback)});
        _lastTime = time;
        SetEnd(std::max(_end, end));
    }

    // Both values must change together: the engine's clock runs on the owner's duration, and Apply
    // multiplies progress by _end.
    void SetEnd(float end) {
        _end = end;
        _owner.duration = end;
    }
    float End() const { return _end; }
    float LastTime() const { return _lastTime; }

    // Looks through nested timelines at any depth. Insert relies on it to keep the nesting free of
    // cycles, which would make this very search endless and let the states keep each other alive.
    bool Holds(const TweenState* tween) const {
        for (const Part& part : _parts) {
            if (!part.tween) continue;
            if (part.tween.get() == tween) return true;
            if (const auto* inner = dynamic_cast<const TimelineDriver*>(part.tween->driver.get());
                inner && inner->Holds(tween))
                return true;
        }
        return false;
    }

    void Begin() override {}
    void Apply(float progress) override { RunTo(progress * _end); }
    void Finish() override { RunTo(std::numeric_limits<float>::infinity()); }

    // Parts that are done no longer count, so killing the tweens of a target whose parts have all
    // ended leaves the timeline running.
    bool Animates(const Lifetime* target) const override {
        for (const Part& part : _parts)
            if (part.tween && !part.done && part.tween->Targets(target)) return true;
        return false;
    }

private:
    struct Part {
        float time;
        std::shared_ptr<TweenState> tween;  // or else a callback
        std::function<void()> callback;
        bool done = false;
    };

    // In time order, so a part that ends where the next one on the same
    // value begins hands over its end value even within one long frame.
    void RunTo(float now) {
        for (std::size_t i = 0; i < _parts.size(); ++i) {
            Part& part = _parts[i];
            if (part.done) continue;
            // The parts are sorted, so the first one not yet due ends the pass. With now at
            // 0.299995, a part at 0.3 already runs.
            if (now + timeTolerance < part.time) break;
            if (part.tween) {
                // Each part counts from its own place: at 0.25 on the timeline, a part placed at
                // 0.1 is advanced to 0.15.
                part.tween->AdvanceTo(now - part.time);
                part.done = part.tween->Finished();
            } else {
                // Marked done before the call, so a callback that leads back into RunTo cannot run
                // twice. An empty callback is just passed over.
                part.done = true;
                if (auto callback = std::exchange(part.callback, nullptr)) callback();
            }
            if (_owner.Finished()) return;  // a part's callback killed the timeline
        }
    }

    TweenState& _owner;
    std::vector<Part> _parts;
    float _end = 0.0f;
    float _lastTime = 0.0f;
};

// The cast is unchecked; callers pass a state from Unbegun, which has tested the driver's type.
TimelineDriver& DriverOf(const TweenState& state) { return static_cast<TimelineDriver&>(*state.driver); }

std::shared_ptr<TweenState> Unbegun(const Tween& timeline) {
    auto state = timeline.State();
    if (!state || !dynamic_cast<TimelineDriver*>(state->driver.get()))
        throw std::logic_error("timeline: the handle holds no timeline");
    // The elapsed test also refuses a timeline that is still waiting out its delay.
    if (state->phase != TweenState::Phase::Waiting || state->elapsed > 0.0f)
        throw std::logic_error("timeline: parts can be added only before it begins");
    return state;
}
}  // namespace

Timeline& Timeline::Insert(float time, const Tween& tween) {
    const auto self = Unbegun(*this);
    auto part = tween.State();
    if (!part) throw std::logic_error("timeline: the tween to add has already ended");
    if (part.get() == self.get()) throw std::logic_error("timeline: a timeline cannot hold itself");
    if (part->nested) throw std::logic_error("timeline: the tween to add belongs to another timeline");
    if (part->phase != TweenState::Phase::Waiting || part->elapsed > 0.0f)
        throw std::logic_error("timeline: the tween to add has already begun");
    if (const auto* inner = dynamic_cast<const TimelineDriver*>(part->driver.get()); inner && inner->Holds(self.get()))
        throw std::logic_error("timeline: the tween to add holds this timeline");
    // Set only after every check above has passed, so a refused tween stays with the engine and
    // runs by itself. From here on the engine skips it and drops it after its next pass.
    part->nested = true;
    DriverOf(*self).Place(time, std::move(part), nullptr);
    return *this;
}

Timeline& Timeline::Append(const Tween& tween) { return Insert(DriverOf(*Unbegun(*this)).End(), tween); }

Timeline& Timeline::Join(const Tween& tween) { return Insert(DriverOf(*Unbegun(*this)).LastTime(), tween); }

Timeline& Timeline::InsertCallback(float time, std::function<void()> callback) {
    DriverOf(*Unbegun(*this)).Place(time, nullptr, std::move(callback));
    return *this;
}

Timeline& Timeline::AppendCallback(std::function<void()> callback) {
    auto& driver = DriverOf(*Unbegun(*this));
    driver.Place(driver.End(), nullptr, std::move(callback));
    return *this;
}

Timeline& Timeline::AppendInterval(float seconds) {
    auto& driver = DriverOf(*Unbegun(*this));
    // Only the end moves: after an end of 0.3 and a pause of 0.2, Append places at 0.5, but Join
    // still uses the time of the last part.
    driver.SetEnd(driver.End() + NonNegative(seconds));
    return *this;
}

Timeline StartTimeline(const EngineObject& target) {
    TweenEngine& engine = TweenEngine::Current();
    // The driver needs a reference to the state, which exists only once the engine has made it, so
    // the tween starts without a driver and gets it below. The engine does not advance it before
    // the next frame.
    Timeline timeline(engine.Start(target, nullptr, 0.0f));
    auto state = timeline.State();
    state->driver = std::make_unique<TimelineDriver>(*state);
    state->ease = Ease::Linear;
    return timeline;
}

}  // namespace Platform
