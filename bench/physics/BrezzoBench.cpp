// brezzo-bench: timing runs of the platform's heavy parts.
//
//   brezzo-bench physics --bodies 1000 --steps 500
//   brezzo-bench physics --bodies 1000 --steps 500 --plain        (the same scene on plain Bullet)
//   brezzo-bench physics --bodies 4000 --steps 300 --settings loose-props
//
// Prints one "name: value" per line: what ran (build type, mode, settings),
// then the figures. Steps per second are of wall time; the processor time
// of this thread is printed beside it.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <iostream>
#include <map>
#include <string>
#include <thread>

#include <CLI/CLI.hpp>

#include "bench/physics/PhysicsBenchScene.h"
#include "platform/runtime/CommandLine.h"

#ifndef BREZZO_BUILD_TYPE
// Used when the build passes no type; it ends up in the "build:" line of the output.
#define BREZZO_BUILD_TYPE "unknown"
#endif

namespace {

constexpr int maxBodies = 100000;
constexpr int maxSteps = 1000000;

// Processor time of the calling thread only: time spent waiting, or work done on other threads, is
// not in it.
double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The steady clock never jumps when the system time is set. Its starting point is arbitrary, so
// only differences between two calls mean anything.
double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

struct Options {
    int bodies = 1000;
    int steps = 500;
    // Steps left out of the awake average, counted from the start; 0 averages over all of them. It
    // must stay below steps.
    int awakeAfter = 0;
    int threads = 1;
};

// Works on any type with Step, AwakeCubes and TriggerEvents, so the two scenes need no common
// base. Needs awakeAfter below steps, which main checks, or the average would divide by zero.
template <class Scene>
void Run(Scene& scene, const Options& options) {
    double awake = 0.0;
    double countingWall = 0.0, countingThread = 0.0;
    const double wallStart = WallSeconds();
    const double threadStart = ThreadSeconds();
    // Counts from 1 so that i is the number of steps done: with awakeAfter 200, step 201 is the
    // first one averaged.
    for (int i = 1; i <= options.steps; ++i) {
        scene.Step();
        // Skips only the counting; these early steps still belong to the measured time.
        if (i <= options.awakeAfter) continue;
        // Counting takes a pass over the cubes: kept out of the times.
        const double wallBefore = WallSeconds();
        const double threadBefore = ThreadSeconds();
        awake += static_cast<double>(scene.AwakeCubes());
        countingWall += WallSeconds() - wallBefore;
        countingThread += ThreadSeconds() - threadBefore;
    }
    // For example, 10 s elapsed with 0.5 s of counting leaves 9.5 s, which for 500 steps gives
    // 52.6 steps per second.
    const double wall = WallSeconds() - wallStart - countingWall;
    const double thread = ThreadSeconds() - threadStart - countingThread;
    std::printf("steps_per_second: %.1f (wall time)\n", wall > 0.0 ? options.steps / wall : 0.0);
    std::printf("wall_seconds: %.4f\n", wall);
    std::printf("thread_seconds: %.4f\n", thread);
    // The divisor is the number of steps counted: 500 steps with awakeAfter 200 average over 300,
    // printed as 201 to 500.
    std::printf("awake_average: %.1f (steps %d to %d)\n", awake / (options.steps - options.awakeAfter),
                options.awakeAfter + 1, options.steps);
    std::printf("trigger_events: %llu\n", static_cast<unsigned long long>(scene.TriggerEvents()));
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Timing runs of the platform's heavy parts"};
    // Exactly one subcommand has to be given, so a bare call is refused by the parser.
    app.require_subcommand(1);
    CLI::App* physics = app.add_subcommand(
        "physics", "N falling cubes, a kinematic sphere with a trigger circling through them (step 0.02 s)");
    Options options;
    bool plain = false;
    std::string settingsName = "bullet";
    // The keys must match the names in the IsMember check below, since the lookup by settingsName
    // throws on an unknown key.
    const std::map<std::string, Platform::PhysicsSettings> kinds{
        {"bullet", Platform::PhysicsSettings::BulletDefaults()},
        {"loose-props", Platform::PhysicsSettings::LooseProps()},
    };
    // hardware_concurrency may return 0 when the count is unknown; the floor of 1 keeps the range
    // for --threads valid.
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    using Platform::CommandLine::WholeNumber;
    physics->add_option("--bodies", options.bodies, "number of cubes")->check(WholeNumber(1, maxBodies));
    physics->add_option("--steps", options.steps, "physics steps to time")->check(WholeNumber(1, maxSteps));
    physics->add_option("--awake-after", options.awakeAfter, "average the awake cubes over the steps after this one")
        ->check(WholeNumber(0, maxSteps - 1));
    physics->add_option("--threads", options.threads, "threads the physics may use")->check(WholeNumber(1, cores));
    physics
        ->add_option("--settings", settingsName,
                     "the layer's physics settings: bullet (Bullet's defaults) or loose-props")
        ->check(CLI::IsMember({"bullet", "loose-props"}));
    physics->add_flag("--plain", plain, "run the same scene on plain Bullet with its default settings");
    // A returned code means the run ends here, before any figures are printed.
    if (const auto exitCode = Platform::CommandLine::Parse(app, argc, argv, std::cout, std::cerr)) return *exitCode;
    // Reports on the error stream, keeping standard output to the "name: value" lines, and returns
    // the exit code so a check can report and leave in one statement.
    auto wrong = [](const std::string& message) {
        std::cerr << message << "\n";
        return Platform::CommandLine::WrongCommandLine;
    };
    // The range checks above see one option at a time; this one relates two. With 500 steps, 499
    // is accepted and averages the last step alone, while 500 is refused.
    if (options.awakeAfter >= options.steps)
        return wrong("--awake-after: " + std::to_string(options.awakeAfter) + " must be below --steps (" +
                     std::to_string(options.steps) + ")");
    // Asks whether the option was typed, not what it holds, so "--plain --settings bullet" is
    // refused too, although bullet is the default.
    if (plain && physics->count("--settings") > 0)
        return wrong("--settings: the layer's settings; --plain runs Bullet's defaults");
    // Debian builds Bullet without BT_THREADSAFE: its multi-threaded world
    // and solver pool are there, but run every task on the calling thread.
    if (options.threads > 1)
        return wrong("--threads: " + std::to_string(options.threads) +
                     ": this Bullet is built without threads (BT_THREADSAFE), so a physics world runs on one thread");
    const Platform::PhysicsSettings& settings = kinds.at(settingsName);
    std::printf("build: %s\n", BREZZO_BUILD_TYPE);
    std::printf("mode: %s\n", plain ? "plain Bullet" : "layer");
    std::printf("settings: %s (%s)\n", plain ? "bullet" : settingsName.c_str(),
                (plain ? Platform::PhysicsSettings::BulletDefaults() : settings).Describe().c_str());
    std::printf("bodies: %d\nsteps: %d\n", options.bodies, options.steps);
    // The scenes are different types, so each branch gets its own instance of Run. Construction
    // happens before Run reads the clocks, so building the scene is not timed.
    if (plain) {
        PhysicsBench::PlainScene scene(options.bodies);
        Run(scene, options);
    } else {
        PhysicsBench::LayerScene scene(options.bodies, settings);
        Run(scene, options);
    }
    return 0;
}
