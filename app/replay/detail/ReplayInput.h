#pragma once

#include <cstddef>
#include <cstdint>

#include "app/replay/Recording.h"
#include "platform/runtime/Input.h"

namespace Brezzo::Replay {

// A recording's input as the game's only input source, and the frame time
// of each of its frames, so the game steps exactly as it did.
class ReplayInput final : public Platform::InputSource {
public:
    explicit ReplayInput(const Recording& recording) : _recording(recording) {}

    void Poll(Platform::Input& input, std::int64_t frame) override;
    // The recorded time of `frame`; frames are asked for in order.
    float FrameTime(std::int64_t frame);

private:
    const Recording& _recording;
    std::size_t _nextEvent = 0;
    std::size_t _frameTime = 0;
};

}  // namespace Brezzo::Replay
