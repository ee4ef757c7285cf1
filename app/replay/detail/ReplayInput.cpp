/*
 * Feeds a recording back by moving one cursor through its events and another through its frame
 * times, so frames must be asked for in rising order.
 */
#include "app/replay/detail/ReplayInput.h"

namespace Brezzo::Replay {

void ReplayInput::Poll(Platform::Input& input, std::int64_t frame) {
    const std::vector<RecordedEvent>& events = _recording.events;
    while (_nextEvent < events.size() && events[_nextEvent].frame <= frame) input.Queue(events[_nextEvent++].event);
}

float ReplayInput::FrameTime(std::int64_t frame) {
    // With changes at frames 0 and 5, frame 3 stays on the first and frame 5 moves to the second.
    const std::vector<FrameTimeChange>& changes = _recording.frameTimes;
    while (_frameTime + 1 < changes.size() && changes[_frameTime + 1].frame <= frame) ++_frameTime;
    return changes.empty() ? 1.0f / 60.0f : changes[_frameTime].seconds;
}

}  // namespace Brezzo::Replay
