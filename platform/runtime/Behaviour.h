#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Routine.h"

namespace Platform {

class Runtime;

// Which per-frame hooks a behaviour kind overrides; the runtime lists a
// behaviour only for the passes it takes part in.
enum BehaviourHooks : std::uint8_t {
    HookUpdate = 1,
    HookLateUpdate = 2,
    HookFixedUpdate = 4,
    HookAll = HookUpdate | HookLateUpdate | HookFixedUpdate,
};

// A component with game logic. The runtime calls its hooks in the order the
// frame loop documents (see Runtime.h). Every hook is optional.
//
// Lifecycle of one behaviour:
//   Awake      once, when its object is first active in the hierarchy
//              (for loaded or cloned trees: after the whole tree exists);
//   OnEnable   each time it becomes enabled and active in the hierarchy;
//   Start      once, before its first Update, if it is enabled then;
//   Update / LateUpdate / FixedUpdate while enabled and active;
//   OnDisable  each time it stops being enabled and active (also on destroy);
//   OnDestroy  once, if Awake ran.
class Behaviour : public Component {
public:
    ~Behaviour() override;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const;

    // Starts a frame routine owned by this behaviour. Its first step runs
    // inside this call. A behaviour that is not active and enabled cannot
    // own routines: the routine is dropped and an empty handle returned (the
    // runtime logs a warning).
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // Calls the method registered under `method` for this behaviour's kind
    // after `delaySeconds` of frame time. Pending calls are cancelled when
    // the behaviour is disabled, deactivated or destroyed. Throws
    // std::invalid_argument when the kind registers no such method.
    void Invoke(std::string_view method, float delaySeconds);
    void CancelInvoke();
    bool IsInvoking(std::string_view method) const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

protected:
    Behaviour() = default;

private:
    friend class Runtime;
    friend class SceneObject;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _live = false;  // OnEnable ran and OnDisable has not
    std::uint8_t _hooks = HookAll;
    std::int32_t _routineCount = 0;
    std::int32_t _invokeCount = 0;
    std::int32_t _slots[3] = {-1, -1, -1};  // positions in the runtime's pass lists

    template <class T, class... Args>
    friend std::unique_ptr<T> MakeComponent(Args&&... args);
};

// Computed from the kind's member types: `&T::Update` names Behaviour's own
// hook exactly when no class between Behaviour and T overrides it.
// A hook declared non-public in T cannot be inspected and counts as overridden.
namespace Detail {
using Hook = void (Behaviour::*)();
template <class T>
constexpr bool OverridesUpdate() {
    if constexpr (requires { &T::Update; }) return !std::is_same_v<decltype(&T::Update), Hook>;
    return true;
}
template <class T>
constexpr bool OverridesLateUpdate() {
    if constexpr (requires { &T::LateUpdate; }) return !std::is_same_v<decltype(&T::LateUpdate), Hook>;
    return true;
}
template <class T>
constexpr bool OverridesFixedUpdate() {
    if constexpr (requires { &T::FixedUpdate; }) return !std::is_same_v<decltype(&T::FixedUpdate), Hook>;
    return true;
}
}  // namespace Detail

template <class T>
constexpr std::uint8_t HooksOverriddenBy() {
    return (Detail::OverridesUpdate<T>() ? HookUpdate : 0) | (Detail::OverridesLateUpdate<T>() ? HookLateUpdate : 0) |
           (Detail::OverridesFixedUpdate<T>() ? HookFixedUpdate : 0);
}

// Makes a component ready to be added with SceneObject::AddComponent, with
// its kind's hooks known (factories of the content registry use this).
template <class T, class... Args>
std::unique_ptr<T> MakeComponent(Args&&... args) {
    auto component = std::unique_ptr<T>(new T(std::forward<Args>(args)...));
    if constexpr (std::is_base_of_v<Behaviour, T>) component->_hooks = HooksOverriddenBy<T>();
    return component;
}

}  // namespace Platform
