/*
 * Carries out a behaviour's requests through the Runtime of its scene object: going live or
 * dormant, routines and delayed calls. _enabled holds what was asked for, while _live says whether
 * the behaviour takes part now; SetEnabled compares the two to choose between GoLive and
 * GoDormant. Routines and delayed calls are handed over with their owner, so they can later be
 * stopped by it.
 */
#include "platform/runtime/Behaviour.h"

#include <cxxabi.h>

#include <memory>
#include <stdexcept>
#include <typeindex>

#include "platform/runtime/Logger.h"
#include "platform/runtime/MethodRegistry.h"
#include "platform/runtime/Runtime.h"

namespace Platform {

namespace {
std::string KindName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    return status == 0 && demangled ? demangled.get() : type.name();
}
}  // namespace

Behaviour::~Behaviour() = default;

void Behaviour::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // The flag is already stored, so a behaviour not yet awake or in an inactive hierarchy only
    // records the wish.
    if (!_awoken || !GetSceneObject().ActiveInHierarchy() || !IsAlive()) return;
    Runtime& runtime = GetSceneObject().GetRuntime();
    if (enabled && !_live)
        runtime.GoLive(*this);
    else if (!enabled && _live)
        runtime.GoDormant(*this);
}

bool Behaviour::IsActiveAndEnabled() const { return _live; }

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    return GetSceneObject().GetRuntime().Launch(std::move(routine), this);
}

void Behaviour::StopRoutine(const RoutineHandle& handle) {
    if (handle) GetSceneObject().GetRuntime().StopRoutine(handle.id);
}

void Behaviour::StopAllRoutines() { GetSceneObject().GetRuntime().StopRoutinesOf(*this); }

void Behaviour::Invoke(std::string_view method, float delaySeconds) {
    // Looked up by the object's dynamic type and before the _live test, so an unknown name throws
    // even on a dormant behaviour.
    const MethodRegistry::Method* found = MethodRegistry::Instance().Find(typeid(*this), method);
    if (!found)
        throw std::invalid_argument("Invoke on \"" + Name() + "\": " + KindName(typeid(*this)) +
                                    " has no method named \"" + std::string(method) + "\"");
    if (!_live) {
        Log::Warning("Invoke of \"" + std::string(method) + "\" on \"" + Name() +
                     "\" ignored: the behaviour is not active and enabled");
        return;
    }
    // The behaviour may be destroyed during the delay; the handle lets the call notice and do
    // nothing, where a bare this would dangle.
    Handle<Behaviour> self(this);
    MethodRegistry::Method call = *found;
    GetSceneObject().GetRuntime().AddDelayedCall(
        *this, std::string(method),
        [self, call] {
            if (self) call(*self);
        },
        delaySeconds);
}

void Behaviour::CancelInvoke() { GetSceneObject().GetRuntime().CancelDelayedCalls(*this); }

bool Behaviour::IsInvoking(std::string_view method) const {
    return GetSceneObject().GetRuntime().HasDelayedCall(*this, method);
}

}  // namespace Platform
