// The per-frame cost of running tweens: 10,000 of them advanced by one frame.
// Reported per tween per frame; the budget is 0.2 µs on one core.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/runtime/Runtime.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/ValueTween.h"

using namespace Platform;

namespace {
constexpr float frameTime = 1.0f / 60.0f;
// Long enough that no tween ends while the benchmark runs.
constexpr float duration = 1.0e6f;

void Report(benchmark::State& state, int tweens) {
    state.SetItemsProcessed(state.iterations() * tweens);
    state.counters["ns_per_tween"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * tweens,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}

// The game's mix: moves, jumps, scales and rotations of transforms, each
// with its own easing.
void TransformTweens(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    Runtime runtime;
    const Ease eases[] = {Ease::OutQuad, Ease::InQuart, Ease::InOutCubic, Ease::OutBack, Ease::Linear};
    for (int i = 0; i < count; ++i) {
        Transform& transform = runtime.CreateObject("prop").GetTransform();
        const Ease ease = eases[i % 5];
        switch (i % 4) {
            case 0: MoveTo(transform, {10, 0, 10}, duration).SetEase(ease); break;
            case 1: JumpTo(transform, {5, 0, 5}, 2.0f, 1, duration).SetEase(ease); break;
            case 2: ScaleTo(transform, 0.65f, duration).SetEase(ease); break;
            default: RotateTo(transform, glm::vec3(0, 180, 0), duration).SetEase(ease); break;
        }
    }
    runtime.Step(frameTime);
    for (auto _ : state) runtime.Step(frameTime);
    Report(state, count);
}
BENCHMARK(TransformTweens)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Values behind a getter and a setter, as the interface's fades and colours.
void ValueTweens(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    Runtime runtime;
    SceneObject& holder = runtime.CreateObject("holder");
    std::vector<float> values(static_cast<std::size_t>(count), 0.0f);
    for (float& value : values)
        TweenFloat(
            holder, [&value] { return value; }, [&value](float v) { value = v; }, 1.0f, duration);
    runtime.Step(frameTime);
    for (auto _ : state) runtime.Step(frameTime);
    benchmark::DoNotOptimize(values.data());
    Report(state, count);
}
BENCHMARK(ValueTweens)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The frame without tweens, to read the numbers above against.
void EmptyFrame(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    Runtime runtime;
    for (int i = 0; i < count; ++i) runtime.CreateObject("prop");
    runtime.Step(frameTime);
    for (auto _ : state) runtime.Step(frameTime);
    Report(state, count);
}
BENCHMARK(EmptyFrame)->Arg(10000)->Unit(benchmark::kMicrosecond);
}  // namespace
