/*
 * Keeps one process-wide list of start-up hooks, filled by Add and read by phase. Run and Names
 * both go through EntriesOf, which filters and sorts at each call, so hooks may be registered in
 * any sequence. Entries stay in the list after they run, so running a phase again runs its hooks
 * again.
 */
#include "platform/services/StartupHooks.h"

#include <algorithm>
#include <exception>

#include "platform/runtime/Logger.h"

namespace Platform::Services {

namespace {
struct Entry {
    StartupPhase phase;
    int order;
    std::string name;
    StartupHooks::Hook hook;
};

// A function-local static is built on first use, so static initialisers in other source files can
// register whatever order they run in.
std::vector<Entry>& Registry() {
    static std::vector<Entry> entries;
    return entries;
}

// The pointers reach into the registry's vector and hold only until the next Add, which may
// reallocate it.
std::vector<const Entry*> EntriesOf(StartupPhase phase) {
    std::vector<const Entry*> entries;
    for (const Entry& entry : Registry())
        if (entry.phase == phase) entries.push_back(&entry);
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry* a, const Entry* b) { return a->order < b->order; });
    return entries;
}
}  // namespace

void StartupHooks::Add(StartupPhase phase, int order, std::string name, Hook hook) {
    Registry().push_back(Entry{phase, order, std::move(name), std::move(hook)});
}

void StartupHooks::Run(StartupPhase phase) {
    // Copied first: a hook may register more hooks.
    std::vector<std::pair<std::string, Hook>> hooks;
    for (const Entry* entry : EntriesOf(phase)) hooks.emplace_back(entry->name, entry->hook);
    for (auto& [name, hook] : hooks) {
        try {
            hook();
        } catch (const std::exception& error) {
            Log::Error("Start-up hook " + name + " failed: " + error.what());
        }
    }
}

std::vector<std::string> StartupHooks::Names(StartupPhase phase) {
    std::vector<std::string> names;
    for (const Entry* entry : EntriesOf(phase)) names.push_back(entry->name);
    return names;
}

}  // namespace Platform::Services
