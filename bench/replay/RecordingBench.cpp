// What recording costs a frame: the same frames stepped with and without a
// Recorder, with input as busy as a finger dragging the joystick (a move to
// a new place every frame, a key now and then) and a new frame time every
// frame, as in a window. The difference is the recorder's share, to be set
// against a 1/60 s frame (bench.sh prints it as a part of one).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>

#include "app/replay/detail/Recorder.h"
#include "platform/runtime/Runtime.h"

using namespace Platform;

namespace {
class Dragging final : public InputSource {
public:
    void Poll(Input& input, std::int64_t frame) override {
        const auto f = static_cast<float>(frame % 1000);
        input.Queue({InputEvent::Kind::PointerMove, Key::None, {100.0f + f * 0.37f, 200.0f + f * 0.53f}});
        if (frame % 30 == 0) input.Queue({InputEvent::Kind::KeyDown, Key::Space});
        if (frame % 30 == 1) input.Queue({InputEvent::Kind::KeyUp, Key::Space});
    }
};

void Frames(benchmark::State& state, bool record) {
    Runtime runtime;
    Dragging input;
    runtime.AddInputSource(input);
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "brezzo-bench-recording.jsonl";
    std::optional<Brezzo::Replay::Recorder> recorder;
    if (record)
        recorder.emplace(runtime, file, Brezzo::Replay::RecordingHeader{}, std::vector<Brezzo::Replay::DataFile>{});
    std::int64_t frame = 0;
    for (auto _ : state) runtime.Step(frame++ % 2 ? 0.0166f : 0.0167f);
    state.counters["ns_per_frame"] =
        benchmark::Counter(static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
    recorder.reset();
    std::filesystem::remove(file);
}

void FrameNotRecorded(benchmark::State& state) { Frames(state, false); }
void FrameRecorded(benchmark::State& state) { Frames(state, true); }
BENCHMARK(FrameNotRecorded);
BENCHMARK(FrameRecorded);
}  // namespace
