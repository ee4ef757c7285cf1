// Cost of one physics step of the benchmark scene (PhysicsBenchScene.h), on
// the physics layer and on plain Bullet. Every run times the same first 500
// steps from the moment the cubes are let go, so the runs are comparable.
// The side-by-side figures with their targets come from brezzo-bench
// (./bench.sh); these are for profiling one case at a time.
#include <memory>

#include <benchmark/benchmark.h>

#include "bench/physics/PhysicsBenchScene.h"

namespace {
constexpr int steps = 500;

template <class MakeScene>
void StepScene(benchmark::State& state, MakeScene make) {
    const int cubes = static_cast<int>(state.range(0));
    std::uint64_t events = 0;
    for (auto _ : state) {
        // Only the steps are timed, not building or tearing down the scene.
        state.PauseTiming();
        auto scene = make(cubes);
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

void PlainBullet(benchmark::State& state) {
    StepScene(state, [](int cubes) { return std::make_unique<PhysicsBench::PlainScene>(cubes); });
}
void Layer(benchmark::State& state) {
    StepScene(state, [](int cubes) {
        return std::make_unique<PhysicsBench::LayerScene>(cubes, Platform::PhysicsSettings::BulletDefaults());
    });
}
void LayerLooseProps(benchmark::State& state) {
    StepScene(state, [](int cubes) {
        return std::make_unique<PhysicsBench::LayerScene>(cubes, Platform::PhysicsSettings::LooseProps());
    });
}

BENCHMARK(PlainBullet)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(Layer)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(LayerLooseProps)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond)->Iterations(2);
}  // namespace
