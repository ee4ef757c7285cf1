// Cost of one physics step of the benchmark scene (PhysicsBenchScene.h), on
// the physics layer and on plain Bullet. Every run times the same first 500
// steps from the moment the cubes are let go, so the two are comparable.
// Targets: at 1,000 cubes the layer within 15 % of plain Bullet; at 4,000
// cubes at least 250 steps per second (4 ms per step).
#include <memory>

#include <benchmark/benchmark.h>

#include "bench/physics/PhysicsBenchScene.h"

namespace {
constexpr int steps = 500;

template <class Scene>
void StepScene(benchmark::State& state) {
    const int cubes = static_cast<int>(state.range(0));
    std::uint64_t events = 0;
    for (auto _ : state) {
        // Only the steps are timed, not building or tearing down the scene.
        state.PauseTiming();
        auto scene = std::make_unique<Scene>(cubes);
        state.ResumeTiming();
        for (int i = 0; i < steps; ++i) scene->Step();
        state.PauseTiming();
        events = scene->TriggerEvents();
        scene.reset();
        state.ResumeTiming();
    }
    state.counters["steps_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * steps, benchmark::Counter::kIsRate);
    state.counters["trigger_events"] = static_cast<double>(events);
}

void Layer(benchmark::State& state) { StepScene<PhysicsBench::LayerScene>(state); }
void PlainBullet(benchmark::State& state) { StepScene<PhysicsBench::PlainScene>(state); }

BENCHMARK(PlainBullet)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Layer)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(PlainBullet)->Arg(4000)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(Layer)->Arg(4000)->Unit(benchmark::kMillisecond)->Iterations(2);
}  // namespace
