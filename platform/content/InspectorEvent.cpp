/*
 * Stores and runs the callbacks of an event. AddCall looks the method up by name once and keeps
 * the resulting MethodInfo pointer with the call, so Invoke needs no lookup, but the registry's
 * entry must outlive the event.
 */
#include "platform/content/InspectorEvent.h"

#include <stdexcept>

#include "platform/content/TypeRegistry.h"

namespace Platform {

namespace {
// The variant must hold exactly the declared type, with no conversion: an int 5 does not fit a
// Float method. An object method also accepts no argument or an empty handle, and only a live
// object is tested for its kind.
bool Fits(const MethodInfo& method, const EventArgument& argument) {
    switch (method.argument) {
        case ArgumentKind::None: return std::holds_alternative<std::monostate>(argument);
        case ArgumentKind::Int: return std::holds_alternative<std::int32_t>(argument);
        case ArgumentKind::Float: return std::holds_alternative<float>(argument);
        case ArgumentKind::String: return std::holds_alternative<std::string>(argument);
        case ArgumentKind::Bool: return std::holds_alternative<bool>(argument);
        case ArgumentKind::Object: {
            if (std::holds_alternative<std::monostate>(argument)) return true;
            const auto* handle = std::get_if<Handle<EngineObject>>(&argument);
            return handle && (!handle->Get() || method.objectMatches(*handle->Get()));
        }
    }
    return false;
}
}  // namespace

void InspectorEvent::AddCall(EngineObject& target, std::string method, EventArgument argument) {
    const TypeRegistry& registry = TypeRegistry::Instance();
    const TypeInfo* kind = registry.KindOf(target);
    const MethodInfo* resolved = kind ? kind->FindMethod(method) : nullptr;
    if (!resolved)
        throw std::invalid_argument("event call: " + registry.NameOf(typeid(target)) + " has no method \"" + method +
                                    "\"");
    if (!Fits(*resolved, argument))
        throw std::invalid_argument("event call: the argument does not fit " + kind->name + "." + method);
    // Reached only after both checks, so a refused call leaves the list unchanged; `method` is
    // moved last because the messages above use it.
    _calls.push_back({Handle<EngineObject>(&target), std::move(method), std::move(argument), resolved});
}

std::uint64_t InspectorEvent::AddListener(std::function<void()> listener) {
    // Ids count up from 1 and are not reused, so an old id cannot remove a newer listener.
    const std::uint64_t id = _nextListenerId++;
    _listeners.emplace_back(id, std::move(listener));
    return id;
}

void InspectorEvent::RemoveListener(std::uint64_t id) {
    std::erase_if(_listeners, [id](const auto& entry) { return entry.first == id; });
}

void InspectorEvent::RemoveAllListeners() { _listeners.clear(); }

void InspectorEvent::Invoke() const {
    // Copies: a call may add to, clear or destroy the very event it runs from.
    const std::vector<Call> calls = _calls;
    // A listener removed by one of the calls therefore still runs this time.
    const auto listeners = _listeners;
    for (const Call& call : calls)
        if (EngineObject* target = call.target.Get(); target && call.resolved)
            call.resolved->call(*target, call.argument);
    for (const auto& [id, listener] : listeners) listener();
}

}  // namespace Platform
