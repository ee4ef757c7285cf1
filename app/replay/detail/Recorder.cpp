/*
 * Writes a play to its file while it runs: header and saves at once, then frame-time changes and
 * input events as they occur, then the end line from Finish. The input observer and a system in
 * the InputPoll phase both go through NoteFrame, which keeps the current frame number for the
 * events.
 */
#include "app/replay/detail/Recorder.h"

#include <stdexcept>

#include "app/replay/detail/RecordingLines.h"
#include "platform/runtime/Runtime.h"

namespace Brezzo::Replay {

namespace {
// Limits what a crash can lose to about the last 60 frames.
constexpr std::int64_t framesBetweenFlushes = 60;
}

Recorder::Recorder(Platform::Runtime& runtime, const std::filesystem::path& file, const RecordingHeader& header,
                   const std::vector<DataFile>& dataFiles)
    : _runtime(runtime), _path(file), _out(file, std::ios::binary | std::ios::trunc) {
    if (!_out) throw std::runtime_error("--record: cannot write " + file.string());
    Write(RecordingLines::Header(header));
    for (const DataFile& dataFile : dataFiles) Write(RecordingLines::File(dataFile));
    _out.flush();
    _pointer = _runtime.GetInput().PointerPosition();
    _runtime.GetInput().SetObserver([this](const Platform::InputEvent& event) {
        using Kind = Platform::InputEvent::Kind;
        // Runs before the event is written, so a new frame time stands ahead of the events of its
        // frame, even when the move itself is skipped below.
        NoteFrame();
        if (event.kind == Kind::PointerDown || event.kind == Kind::PointerMove || event.kind == Kind::PointerUp) {
            // A finger held still (the bot's, at every frame) moves nowhere:
            // such a move changes nothing the game reads.
            if (event.kind == Kind::PointerMove && event.position == _pointer) return;
            _pointer = event.position;
        }
        Write(RecordingLines::Event({_frame, event}));
    });
    // A frame without input still needs its frame time.
    _system = _runtime.AddSystem(Platform::FramePhase::InputPoll, [this](float) { NoteFrame(); });
}

// Both callbacks capture this object, so they must be gone before it is.
Recorder::~Recorder() {
    _runtime.GetInput().SetObserver({});
    _runtime.RemoveSystem(_system);
}

void Recorder::NoteFrame() {
    const Platform::Time& time = _runtime.GetTime();
    // Only the first call in a frame does the work below.
    if (time.FrameCount() == _frame) return;
    _frame = time.FrameCount();
    if (time.FrameTime() != _frameTime) {
        _frameTime = time.FrameTime();
        Write(RecordingLines::FrameTime({_frame, _frameTime}));
    }
    if (_frame % framesBetweenFlushes == 0) _out.flush();
}

void Recorder::Finish(const EndState& state) {
    Write(RecordingLines::End(_runtime.GetTime().FrameCount(), state));
    _out.flush();
    // A stream's failure state persists, so this also catches a write that failed earlier in the
    // play.
    if (!_out) throw std::runtime_error("--record: writing " + _path.string() + " failed");
}

void Recorder::Write(const std::string& line) { _out << line; }

}  // namespace Brezzo::Replay
