#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Platform::Services {

// When the application runs a start-up hook.
enum class StartupPhase : std::uint8_t {
    BeforeFirstSceneLoad,  // the code is loaded, no scene exists yet
    AfterFirstSceneLoad,   // the first scene of the build order has loaded and woken
};

// Modules that start by themselves (the publisher SDK, its start-up fixes)
// register hooks here from static initialisers; the application runs each
// phase once, at its point of the start-up.
class StartupHooks {
public:
    using Hook = std::function<void()>;

    // Within a phase hooks run by ascending `order`, then in registration order.
    static void Add(StartupPhase phase, int order, std::string name, Hook hook);
    // Runs the phase's hooks. One that throws is logged and the rest still run:
    // a broken module must not stop the game from starting.
    static void Run(StartupPhase phase);
    static std::vector<std::string> Names(StartupPhase phase);

    // Registers a hook when a static object of this type is constructed.
    struct Registration {
        Registration(StartupPhase phase, int order, std::string name, Hook hook) {
            Add(phase, order, std::move(name), std::move(hook));
        }
    };
};

}  // namespace Platform::Services
