// brezzo-bench: timing runs of the platform's heavy parts.
//
//   brezzo-bench physics --bodies 1000 --steps 500
//   brezzo-bench physics --bodies 1000 --steps 500 --plain   (same scene on plain Bullet)
//
// Prints "steps_per_second: X" and "trigger_events: Y", each on its own line;
// the rate is of processor time spent stepping (scene building excluded).
#include <cstdio>
#include <ctime>
#include <iostream>

#include <CLI/CLI.hpp>

#include "bench/physics/PhysicsBenchScene.h"
#include "platform/runtime/CommandLine.h"

namespace {
// Seconds of processor time this thread has used: the cost on one core,
// whatever else the machine is doing.
double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

template <class Scene>
int Run(int bodies, int steps) {
    Scene scene(bodies);
    const double start = ThreadSeconds();
    for (int i = 0; i < steps; ++i) scene.Step();
    const double elapsed = ThreadSeconds() - start;
    std::printf("steps_per_second: %.1f\n", elapsed > 0.0 ? steps / elapsed : 0.0);
    std::printf("trigger_events: %llu\n", static_cast<unsigned long long>(scene.TriggerEvents()));
    return 0;
}
}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Timing runs of the platform's heavy parts"};
    app.require_subcommand(1);
    CLI::App* physics = app.add_subcommand(
        "physics", "N falling cubes, a kinematic sphere with a trigger circling through them (step 0.02 s)");
    int bodies = 1000;
    int steps = 500;
    bool plain = false;
    physics->add_option("--bodies", bodies, "number of cubes")->check(Platform::CommandLine::WholeNumber(0, 1000000));
    physics->add_option("--steps", steps, "physics steps to time")->check(Platform::CommandLine::WholeNumber(1, 100000000));
    physics->add_flag("--plain", plain, "run the same scene on plain Bullet, without the physics layer");
    if (const auto exitCode = Platform::CommandLine::Parse(app, argc, argv, std::cout, std::cerr)) return *exitCode;
    return plain ? Run<PhysicsBench::PlainScene>(bodies, steps) : Run<PhysicsBench::LayerScene>(bodies, steps);
}
