#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Input.h"
#include "platform/runtime/Routine.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/detail/ComponentIndex.h"

namespace Platform {

// Systems of the layers above the runtime (physics, tweens, rendering) hook
// into the frame at these points.
enum class FramePhase : std::uint8_t {
    InputPoll,    // after the input sources were polled
    PhysicsStep,  // once per fixed step, after every FixedUpdate: simulate, then triggers
    Animation,    // after frame routines, before deferred routines: tweens
    Render,       // after LateUpdate
    FrameEnd,     // after end-of-frame routines and destroys
    Count
};

// The game runtime: owns the scenes and their objects, and runs the frame.
//
// One frame, in this order (Step):
//   1. input is polled (every InputSource, then the InputPoll systems);
//   2. Start of every behaviour that has not started yet;
//   3. zero or more fixed physics steps: the frame time is added to an
//      accumulator (capped at MaximumFrameTime) and one step runs for each
//      whole PhysicsStep it holds. Per step: FixedUpdate of every behaviour,
//      the PhysicsStep systems (simulation, then trigger enter/stay/exit),
//      then the routines that were waiting for a physics step when the step
//      began (one that starts waiting during the step waits for the next);
//   4. Start of behaviours created since step 2; Update of every behaviour;
//      owned routines waiting for a frame or for time, and delayed calls that
//      are due; the Animation systems (tweens); deferred routines;
//   5. LateUpdate of every behaviour;
//   6. the Render systems;
//   7. routines waiting for the end of the frame;
//   8. objects destroyed "at the end of the frame" go, then a requested scene
//      load replaces the active scene, then the FrameEnd systems run.
//
// Objects created during a frame are woken at once (Awake, OnEnable); their
// Start runs at the next Start point (step 4 of this frame, or step 2 of the
// next) and their first Update in the next Update pass that begins after it.
// A behaviour enabled during a pass joins the next pass, not the running one.
//
// Exactly one Runtime exists at a time; Runtime::Current() reaches it.
class Runtime {
public:
    // Builds the content of a scene of the build order into the runtime's
    // active scene (the content layer provides it).
    using SceneBuilder = std::function<void(Runtime&, Scene&)>;
    using System = std::function<void(float deltaTime)>;

    explicit Runtime(std::filesystem::path dataDirectory = {});
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;
    ~Runtime();

    static Runtime& Current();
    static bool Exists();

    // ---- frame loop -------------------------------------------------------
    void Step(float frameTime);
    // Between the start of a Step and its end.
    bool InFrame() const { return _inFrame; }
    void SetPhysicsStep(float seconds);
    float MaximumFrameTime() const { return _maximumFrameTime; }
    void SetMaximumFrameTime(float seconds) { _maximumFrameTime = seconds; }
    // Recorded here; the windowed loop paces itself by it.
    int TargetFrameRate() const { return _targetFrameRate; }
    void SetTargetFrameRate(int framesPerSecond) { _targetFrameRate = framesPerSecond; }
    const Time& GetTime() const { return _time; }
    void SetRealTimeClock(const RealTimeClock* clock);

    Input& GetInput() { return _input; }
    void AddInputSource(InputSource& source) { _inputSources.push_back(&source); }
    void RemoveInputSource(InputSource& source);

    // A system runs at its phase every frame (every step for PhysicsStep) in
    // the order added, until the returned id is passed to RemoveSystem.
    std::uint64_t AddSystem(FramePhase phase, System system);
    void RemoveSystem(std::uint64_t id);

    const std::filesystem::path& DataDirectory() const { return _dataDirectory; }

    // ---- per-runtime services ---------------------------------------------
    // State that a layer above keeps once per runtime (the tween engine, the
    // sound, the interface texts, the simulated outside SDKs, the publisher
    // SDK's state): made on first use (from this runtime when T(Runtime&)
    // exists), and destroyed with it, newest first, after its scenes and
    // routines are gone. A service that uses another as it goes asks for it
    // while it is made, so that one is older and outlives it. A fresh
    // runtime is a fresh set of services.
    template <class T>
    T& GetService() {
        const std::type_index type(typeid(T));
        for (const ServiceEntry& entry : _services)
            if (entry.type == type) return static_cast<ServiceHolder<T>&>(*entry.holder).service;
        auto holder = std::make_unique<ServiceHolder<T>>(*this);
        T& service = holder->service;
        _services.push_back({type, std::move(holder)});
        return service;
    }

    // ---- scene objects ----------------------------------------------------
    // A new, active object in the active scene, under `parent` when given
    // (keeping the local pose of the default transform).
    SceneObject& CreateObject(std::string name, Transform* parent = nullptr);
    // Destroy at the end of this frame. The object and its subtree get
    // OnDisable and OnDestroy once each; destroying again is a no-op.
    void Destroy(SceneObject& object);
    void Destroy(Component& component);
    // Destroy within this call. Memory is released at the end of the frame,
    // so a hook that destroys its own object can still return safely.
    void DestroyImmediate(SceneObject& object);
    void DestroyImmediate(Component& component);
    // Moves a root object (and its subtree) to the scene of kept objects,
    // which scene loads do not clear. A child is re-rooted first.
    void KeepAcrossSceneLoads(SceneObject& object);

    // Trees built while a scope is open (loading or cloning) are woken only
    // when the outermost scope closes, in hierarchy order, so every hook sees
    // the whole tree with its references set.
    class ConstructionScope {
    public:
        explicit ConstructionScope(Runtime& runtime);
        ConstructionScope(const ConstructionScope&) = delete;
        ConstructionScope& operator=(const ConstructionScope&) = delete;
        ~ConstructionScope();

    private:
        Runtime& _runtime;
    };

    // Every component of kind T on objects of the loaded scenes, in hierarchy
    // order of each scene (active scene first, then kept objects). Read from
    // the index of kinds: the cost is what is found, not the scenes' size.
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> found;
        for (Component* component : MembersOf<T>())
            if (includeInactive || component->GetSceneObject().ActiveInHierarchy())
                found.push_back(static_cast<T*>(component));
        return found;
    }
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Component* component : MembersOf<T>())
            if (includeInactive || component->GetSceneObject().ActiveInHierarchy()) return static_cast<T*>(component);
        return nullptr;
    }
    // Live scene objects in all loaded scenes (for leak checks and tools).
    std::size_t ObjectCount() const;

    // ---- scenes -----------------------------------------------------------
    void AddSceneToBuild(std::string name, SceneBuilder builder);
    int SceneCountInBuild() const { return static_cast<int>(_build.size()); }
    // Replaces the active scene at the end of this frame (kept objects stay).
    // Outside a frame it loads at once. An index outside the build order is
    // a std::out_of_range naming it.
    void LoadScene(int buildIndex);
    Scene& ActiveScene() { return *_activeScene; }
    const Scene& ActiveScene() const { return *_activeScene; }
    Scene& KeptScene() { return *_keptScene; }

    // Called once a scene has been loaded and woken.
    std::uint64_t OnSceneLoaded(std::function<void(Scene&)> callback);

    // ---- routines ---------------------------------------------------------
    // A deferred routine belongs to no behaviour and runs until it finishes.
    // Its first step runs inside this call.
    RoutineHandle StartDeferred(Routine routine);
    bool IsRoutineRunning(const RoutineHandle& handle) const;
    std::size_t RoutineCount() const { return _routines.size(); }

private:
    friend class Behaviour;
    friend class SceneObject;
    friend class Scene;
    friend class Transform;
    struct RoutineState;
    struct DelayedCall;
    enum Pass : std::uint8_t { UpdatePass, LatePass, FixedPass, PassCount };

    template <class T>
    const std::vector<Component*>& MembersOf() const {
        static_assert(std::is_base_of_v<Component, T>);
        return _componentIndex.Members(_componentIndex.KindOf<T>());
    }
    // An object was made or moved in the hierarchy.
    void HierarchyChanged() { _componentIndex.HierarchyChanged(); }

    template <class F>
    void ForEachRoot(F&& f) const {
        for (const Scene* scene : {_activeScene.get(), _keptScene.get()})
            for (SceneObject* root : scene->RootObjects()) f(*root);
    }

    // Behaviour life.
    void Wake(SceneObject& object);
    void WakeTree(SceneObject& root);
    void GoLive(Behaviour& behaviour);
    void GoDormant(Behaviour& behaviour);
    void RunStarts();
    void RunPass(Pass pass);
    void Teardown(SceneObject& object);
    void TeardownComponent(Component& component);
    void ProcessDestroyQueue();
    void CompactPasses();
    void PerformSceneLoad(int buildIndex);
    void MoveToScene(SceneObject& object, Scene& scene);
    void RunSystems(FramePhase phase, float deltaTime);

    // Routines.
    RoutineHandle Launch(Routine routine, Behaviour* owner);
    void Resume(RoutineState& state);
    void File(std::unique_ptr<RoutineState> state);
    void ResumeList(std::vector<std::unique_ptr<RoutineState>>& list);
    void ResumeDue(std::vector<std::unique_ptr<RoutineState>> due);
    void ResumeTimed(bool owned);
    void StopRoutine(std::uint64_t id);
    void StopRoutinesOf(Behaviour& owner);
    void AddDelayedCall(Behaviour& owner, std::string name, std::function<void()> call, double delay);
    void CancelDelayedCalls(Behaviour& owner);
    bool HasDelayedCall(const Behaviour& owner, std::string_view name) const;
    void RunDelayedCalls();

    static Runtime* _current;

    std::filesystem::path _dataDirectory;
    Time _time;
    SteadyRealTimeClock _steadyClock;
    double _physicsAccumulator = 0.0;
    float _maximumFrameTime = 1.0f / 3.0f;
    int _targetFrameRate = -1;
    bool _inFrame = false;

    Input _input;
    std::vector<InputSource*> _inputSources;

    struct SystemEntry {
        std::uint64_t id;
        System system;
    };
    std::vector<SystemEntry> _systems[static_cast<std::size_t>(FramePhase::Count)];
    std::uint64_t _nextSystemId = 1;

    std::unique_ptr<Scene> _activeScene;
    std::unique_ptr<Scene> _keptScene;
    // Filled as searches by kind need it; searches leave the scenes as they are.
    mutable ComponentIndex _componentIndex;
    struct BuildEntry {
        std::string name;
        SceneBuilder builder;
    };
    std::vector<BuildEntry> _build;
    int _pendingSceneLoad = -1;
    std::vector<std::pair<std::uint64_t, std::function<void(Scene&)>>> _sceneLoadedCallbacks;

    int _constructionDepth = 0;
    std::vector<Handle<SceneObject>> _constructed;

    std::vector<Behaviour*> _passes[PassCount];
    bool _passesHaveHoles = false;
    std::vector<Handle<Behaviour>> _pendingStarts;

    std::vector<Handle<SceneObject>> _destroyQueue;
    std::vector<Handle<Component>> _componentDestroyQueue;
    std::vector<std::unique_ptr<EngineObject>> _graveyard;

    // Routine states live in exactly one of these lists at a time.
    std::unordered_map<std::uint64_t, RoutineState*> _routines;
    std::vector<std::unique_ptr<RoutineState>> _frameWaiters, _timeWaiters, _physicsWaiters, _endOfFrameWaiters,
        _deferredFrameWaiters, _deferredTimeWaiters;
    std::uint64_t _nextRoutineId = 1;

    std::vector<std::unique_ptr<DelayedCall>> _delayedCalls;

    struct ServiceBase {
        virtual ~ServiceBase() = default;
    };
    template <class T>
    struct ServiceHolder final : ServiceBase {
        explicit ServiceHolder(Runtime& runtime) requires std::is_constructible_v<T, Runtime&> : service(runtime) {}
        explicit ServiceHolder(Runtime&) requires(!std::is_constructible_v<T, Runtime&>) {}
        T service;
    };
    struct ServiceEntry {
        std::type_index type;
        std::unique_ptr<ServiceBase> holder;
    };
    std::vector<ServiceEntry> _services;
};

}  // namespace Platform
