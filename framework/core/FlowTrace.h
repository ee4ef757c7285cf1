#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Platform {
class Runtime;
}

namespace Nolvo::Core {

// The game's progress as one line per step (a scene loaded, a level cloned,
// a sub-level put in play), so that a headless run can be followed. Silent
// until a sink is set: the app sets one for --verbose, tests set their own.
// It writes to its sink rather than the process-wide logger because the
// publisher SDK's logger filters game lines out unless its own setting asks
// for them.
//
// One per runtime: reach it with runtime.GetService<FlowTrace>().
class FlowTrace {
public:
    using Sink = std::function<void(std::string_view line)>;

    explicit FlowTrace(Platform::Runtime& runtime);
    FlowTrace(const FlowTrace&) = delete;
    FlowTrace& operator=(const FlowTrace&) = delete;

    // The trace of the running runtime (made on first use).
    static FlowTrace& Current();

    void SetSink(Sink sink) { _sink = std::move(sink); }
    bool Enabled() const { return static_cast<bool>(_sink); }
    void Write(std::string_view line) const;

private:
    Sink _sink;
};

}  // namespace Nolvo::Core
