// The per-frame cost of the runtime's own work: behaviours' per-frame hooks
// and routines waiting for time. Reported per behaviour / routine per frame.
#include <benchmark/benchmark.h>

#include "platform/runtime/Runtime.h"

using namespace Platform;

namespace {
class Ticker : public Behaviour {
public:
    void Update() override { ++ticks; }
    std::uint64_t ticks = 0;
};

class Sleeper : public Behaviour {
public:
    // At 1/60 s a frame the wait lasts about 60,000 frames, so the frames before that measure
    // routines that are waiting, not ones being resumed.
    Routine Nap() {
        for (;;) co_await WaitForSeconds(1000.0);
    }
};

void PerFrameHooks(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    Runtime runtime;
    for (int i = 0; i < count; ++i) runtime.CreateObject("ticker").AddComponent<Ticker>();
    // One untimed step first, so that the work of the new objects' first frame stays out of the
    // figure.
    runtime.Step(0.0f);
    for (auto _ : state) runtime.Step(0.0f);
    state.SetItemsProcessed(state.iterations() * count);
    // A rate turned upside down is time per item: a frame of 50 µs with 10,000 behaviours gives 5
    // ns.
    state.counters["ns_per_behaviour"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * count,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}
BENCHMARK(PerFrameHooks)->Arg(10000)->Unit(benchmark::kMicrosecond);

void RoutinesWaitingForTime(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    Runtime runtime;
    auto& host = runtime.CreateObject("host").AddComponent<Sleeper>();
    // The routines share one host, so the cost of further objects and behaviours does not mix with
    // that of the waiting.
    for (int i = 0; i < count; ++i) host.StartRoutine(host.Nap());
    runtime.Step(0.0f);
    for (auto _ : state) runtime.Step(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["ns_per_routine"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * count,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}
BENCHMARK(RoutinesWaitingForTime)->Arg(10000)->Unit(benchmark::kMicrosecond);
}  // namespace
