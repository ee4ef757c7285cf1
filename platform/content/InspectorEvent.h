#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/content/EventArgument.h"
#include "platform/runtime/Handle.h"

namespace Platform {

struct MethodInfo;

// A list of callbacks set in the level data: each call names a target (a
// scene object, a component or a data asset), one of its kind's registered
// methods and the method's argument, if it takes one. Code may add plain
// listeners too; they run after the data's calls and are not cloned.
class InspectorEvent {
public:
    struct Call {
        Handle<EngineObject> target;
        std::string method;
        EventArgument argument;
        const MethodInfo* resolved = nullptr;
    };

    // Resolves `method` against the target's registered kind. Throws
    // std::invalid_argument when the kind has no such method or the argument
    // does not fit it.
    void AddCall(EngineObject& target, std::string method, EventArgument argument = {});
    std::uint64_t AddListener(std::function<void()> listener);
    void RemoveListener(std::uint64_t id);
    void RemoveAllListeners();

    // Runs the calls in order (skipping targets that no longer exist), then
    // the listeners. A call may change the event; the change applies to the
    // next Invoke.
    void Invoke() const;

    const std::vector<Call>& Calls() const { return _calls; }
    std::size_t ListenerCount() const { return _listeners.size(); }

    // For the field reader and the cloner, which resolve on their own.
    void AddResolvedCall(Call call) { _calls.push_back(std::move(call)); }
    void ClearCalls() { _calls.clear(); }

private:
    std::vector<Call> _calls;
    std::vector<std::pair<std::uint64_t, std::function<void()>>> _listeners;
    std::uint64_t _nextListenerId = 1;
};

}  // namespace Platform
