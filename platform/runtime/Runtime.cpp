/*
 * Drives a game frame by frame: Step polls input, runs starts, physics steps, updates, routines,
 * delayed calls and rendering, then carries out the destroys and scene load asked for meanwhile.
 * Hooks called on the way may create, disable or destroy objects, so pass slots, systems, routines
 * and delayed calls are nulled or flagged first and swept later. Torn-down objects move to
 * _graveyard, which keeps raw pointers to them valid until the frame ends. A behaviour goes
 * through Wake, GoLive, RunStarts and the passes, and leaves by GoDormant and a teardown.
 */
#include "platform/runtime/Runtime.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/runtime/Logger.h"

namespace Platform {

Runtime* Runtime::_current = nullptr;

namespace {
// Frame-time sums drift by float error; a wait or step that is due within
// this margin counts as due.
constexpr double timeEpsilon = 1e-9;

// A transform lives and dies with its scene object.
bool RefuseTransform(const Component& component) {
    // Returning true tells the caller to stop before it flags or queues the component.
    if (!dynamic_cast<const Transform*>(&component)) return false;
    Log::Warning("a transform cannot be destroyed on its own; destroy its scene object \"" + component.Name() + "\"");
    return true;
}
}  // namespace

// One started coroutine. The waiter list it sits in owns it, while _routines only maps its id to a
// raw pointer, so an entry there must be erased before the state is freed.
struct Runtime::RoutineState {
    std::uint64_t id = 0;
    Routine::CoroutineHandle coroutine;
    Behaviour* owner = nullptr;  // null for deferred routines
    double wakeTime = 0.0;
    bool running = false;
    // Set by StopRoutine. The state stays in its waiter list, and the pass that next meets it
    // drops it without resuming.
    bool retired = false;

    ~RoutineState() {
        if (coroutine) coroutine.destroy();
    }
};

// A call waiting for its time. Cancelling only sets the flag; RunDelayedCalls frees the entry, so
// the owner pointer must not be followed once `cancelled` is set.
struct Runtime::DelayedCall {
    Behaviour* owner;
    std::string name;
    std::function<void()> call;
    double dueTime;
    bool cancelled = false;
};

// ---- construction -----------------------------------------------------------

Runtime::Runtime(std::filesystem::path dataDirectory)
    : _dataDirectory(std::move(dataDirectory)),
      _activeScene(std::make_unique<Scene>("Untitled", -1)),
      _keptScene(std::make_unique<Scene>("Kept", -1)),
      _componentIndex([this](const std::function<void(SceneObject&)>& visit) {
          ForEachRoot([&](SceneObject& root) {
              root.VisitHierarchy(true, [&](const SceneObject& object) {
                  visit(const_cast<SceneObject&>(object));
                  return true;
              });
          });
      }) {
    // A throw here leaves _current on the existing runtime, since the destructor does not run for
    // an object whose constructor failed.
    if (_current) throw std::logic_error("only one Runtime may exist at a time");
    _current = this;
    SetRealTimeClock(nullptr);
}

Runtime::~Runtime() {
    // Tear down with hooks, as a scene unload would, so behaviours release
    // what they hold elsewhere (subscriptions, physics bodies).
    for (Scene* scene : {_activeScene.get(), _keptScene.get()}) {
        // A copy, because tearing a root down changes the scene's own list. A root that a hook has
        // already destroyed is still in the graveyard, so its pointer can be tested.
        const std::vector<SceneObject*> roots = scene->RootObjects();
        for (SceneObject* root : roots) Teardown(*root);
    }
    // Freeing the remaining coroutines runs the destructors of their locals, so it comes while the
    // torn-down objects are still in memory.
    for (auto* list : {&_frameWaiters, &_timeWaiters, &_physicsWaiters, &_endOfFrameWaiters, &_deferredFrameWaiters,
                       &_deferredTimeWaiters})
        list->clear();
    _graveyard.clear();
    // Newest first. A service may ask for another as it goes (the saves
    // still waiting are written, and a failure is reported): the one going
    // is out of the list before it is destroyed, so such a request adds a
    // fresh service safely, and the loop takes that down in turn.
    while (!_services.empty()) {
        const std::unique_ptr<ServiceBase> going = std::move(_services.back().holder);
        _services.pop_back();
    }
    _current = nullptr;
}

Runtime& Runtime::Current() {
    if (!_current) throw std::logic_error("no Runtime exists");
    return *_current;
}

bool Runtime::Exists() { return _current != nullptr; }

// Null selects the built-in steady clock. Real time counts from zero again after each call,
// because the start point is taken from the new clock.
void Runtime::SetRealTimeClock(const RealTimeClock* clock) {
    _time._realClock = clock ? clock : &_steadyClock;
    _time._realStart = _time._realClock->Now();
}

double Time::RealTimeSinceStart() const { return _realClock->Now() - _realStart; }

void Runtime::SetPhysicsStep(float seconds) {
    // Written as a negation so that NaN is refused as well as zero and negative values.
    if (!(seconds > 0.0f)) throw std::invalid_argument("the physics step must be positive");
    _time._physicsStep = seconds;
}

void Runtime::RemoveInputSource(InputSource& source) { std::erase(_inputSources, &source); }

std::uint64_t Runtime::AddSystem(FramePhase phase, System system) {
    const std::uint64_t id = _nextSystemId++;
    _systems[static_cast<std::size_t>(phase)].push_back({id, std::move(system)});
    return id;
}

// Empties the entry but leaves it in place, so a system can remove itself or another while
// RunSystems is walking the list by index. An unknown id changes nothing.
void Runtime::RemoveSystem(std::uint64_t id) {
    for (auto& list : _systems)
        for (auto& entry : list)
            if (entry.id == id) entry.system = nullptr;
}

// The size is read again on each turn, so a system added to this phase while it runs is called in
// the same round. Emptied entries are erased after the loop.
void Runtime::RunSystems(FramePhase phase, float deltaTime) {
    auto& list = _systems[static_cast<std::size_t>(phase)];
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].system) {
            // The copy keeps the callable alive if it removes itself or if an added system makes
            // the list reallocate.
            System system = list[i].system;
            system(deltaTime);
        }
    std::erase_if(list, [](const SystemEntry& entry) { return !entry.system; });
}

// ---- the frame --------------------------------------------------------------

void Runtime::Step(float frameTime) {
    // Checked before any state changes, so a refused call leaves the clock and the frame flag as
    // they were.
    if (frameTime < 0.0f) throw std::invalid_argument("frame time must not be negative");
    // While this is set, LoadScene only records its request, so the scene is not replaced beneath
    // the passes.
    _inFrame = true;
    _time._deltaTime = frameTime;
    _time._time += frameTime;

    // 1. Input.
    for (InputSource* source : _inputSources) source->Poll(_input, _time._frameCount);
    _input.BeginFrame();
    RunSystems(FramePhase::InputPoll, frameTime);

    // 2. Starts of behaviours that have not started.
    RunStarts();

    // 3. Fixed physics steps.
    _physicsAccumulator += std::min(frameTime, _maximumFrameTime);
    const double step = _time._physicsStep;
    // The accumulator carries the remainder between frames: with a step of 0.02 and 0.05
    // accumulated, two steps run and about 0.01 is left. The cap on the added frame time bounds
    // how many steps one long frame can cause.
    while (_physicsAccumulator + timeEpsilon >= step) {
        _physicsAccumulator -= step;
        _time._physicsTime += step;
        _time._inPhysicsStep = true;
        // A routine that starts waiting during this step (in FixedUpdate or
        // a trigger callback) waits for the next one: each wait is one step.
        std::vector<std::unique_ptr<RoutineState>> waitingForThisStep = std::exchange(_physicsWaiters, {});
        RunPass(FixedPass);
        RunSystems(FramePhase::PhysicsStep, static_cast<float>(step));
        ResumeDue(std::move(waitingForThisStep));
        _time._inPhysicsStep = false;
    }
    // The margin lets a step run when the accumulator is a hair short of it, which leaves a tiny
    // negative remainder; that is dropped here.
    if (_physicsAccumulator < 0.0) _physicsAccumulator = 0.0;

    // 4. Starts of new behaviours, Update, routines, delayed calls, tweens,
    //    deferred routines.
    RunStarts();
    RunPass(UpdatePass);
    ResumeList(_frameWaiters);
    ResumeTimed(true);
    RunDelayedCalls();
    RunSystems(FramePhase::Animation, frameTime);
    ResumeList(_deferredFrameWaiters);
    ResumeTimed(false);

    // 5. LateUpdate.
    RunPass(LatePass);

    // 6. Rendering.
    RunSystems(FramePhase::Render, frameTime);

    // 7. End-of-frame routines.
    ResumeList(_endOfFrameWaiters);

    // 8. Deferred destroys, a requested scene load, then frame-end systems.
    ProcessDestroyQueue();
    if (_pendingSceneLoad >= 0) {
        // The request is cleared before the load, so another one made by the builder, a hook or a
        // callback survives and is carried out in the next frame.
        const int index = std::exchange(_pendingSceneLoad, -1);
        PerformSceneLoad(index);
        // Destroys requested while the new scene was built and woken take effect in this same
        // frame.
        ProcessDestroyQueue();
    }
    RunSystems(FramePhase::FrameEnd, frameTime);
    // No pass is being walked at this point, so the slots can be renumbered.
    CompactPasses();
    // The torn-down objects are freed only now, after the loops that might still hold their raw
    // pointers.
    _graveyard.clear();
    ++_time._frameCount;
    _inFrame = false;
}

void Runtime::RunStarts() {
    // Starts may create behaviours that need starting too: loop until none.
    while (!_pendingStarts.empty()) {
        std::vector<Handle<Behaviour>> batch;
        batch.swap(_pendingStarts);
        for (const auto& handle : batch) {
            Behaviour* behaviour = handle.Get();
            // A behaviour disabled and enabled again before its start is queued twice, and
            // _started stops the second call. One that is dormant now is dropped here, and GoLive
            // queues it again later because it has still not started.
            if (!behaviour || behaviour->_started || !behaviour->_live) continue;
            behaviour->_started = true;
            behaviour->Start();
        }
    }
}

// Walks by index because hooks may append to the list. Null entries belong to behaviours that went
// dormant, and a behaviour whose Start has not run yet is passed over.
void Runtime::RunPass(Pass pass) {
    auto& list = _passes[pass];
    // Behaviours that join during the pass wait for the next one.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* behaviour = list[i];
        if (!behaviour || !behaviour->_started) continue;
        switch (pass) {
            case UpdatePass: behaviour->Update(); break;
            case LatePass: behaviour->LateUpdate(); break;
            case FixedPass: behaviour->FixedUpdate(); break;
            case PassCount: break;
        }
    }
}

// Closes the holes left by GoDormant while keeping the calling order. [A, null, C] becomes [A, C],
// and the slot stored in C changes from 2 to 1 so that a later GoDormant clears the right entry.
void Runtime::CompactPasses() {
    if (!_passesHaveHoles) return;
    for (int pass = 0; pass < PassCount; ++pass) {
        auto& list = _passes[pass];
        std::size_t kept = 0;
        for (Behaviour* behaviour : list)
            if (behaviour) {
                behaviour->_slots[pass] = static_cast<std::int32_t>(kept);
                list[kept++] = behaviour;
            }
        list.resize(kept);
    }
    _passesHaveHoles = false;
}

// ---- behaviour life ---------------------------------------------------------

void Runtime::Wake(SceneObject& object) {
    auto& components = object._components;
    // Hooks may add components; they are woken by their own Attach.
    for (std::size_t i = 0; i < components.size(); ++i) {
        // Tested again for each component, because the hook just run may have deactivated or
        // destroyed the object. Objects under construction are left for the end of the
        // ConstructionScope.
        if (!object.ActiveInHierarchy() || !object.IsAlive() || object._inConstruction) return;
        auto* behaviour = dynamic_cast<Behaviour*>(components[i].get());
        if (!behaviour || !behaviour->IsAlive()) continue;
        if (!behaviour->_awoken) {
            // Set before the hook, so a Wake reached from inside Awake does not call it a second
            // time.
            behaviour->_awoken = true;
            behaviour->Awake();
        }
        if (behaviour->_enabled && !behaviour->_live && behaviour->IsAlive() && object.ActiveInHierarchy())
            GoLive(*behaviour);
    }
}

void Runtime::WakeTree(SceneObject& root) {
    // The tree is gathered into handles before any hook runs, since Awake may reparent or destroy
    // objects. A destroyed one then reads as null and is skipped.
    std::vector<Handle<SceneObject>> order;
    root.VisitHierarchy(false, [&](const SceneObject& object) {
        order.emplace_back(const_cast<SceneObject*>(&object));
        return true;
    });
    for (const auto& object : order)
        if (object && object->ActiveInHierarchy()) Wake(*object);
}

// Enters the behaviour in the passes whose bit is set in _hooks: pass index 2, for example, is
// tested with the value 4. The slot remembers its place there, so GoDormant needs no search.
void Runtime::GoLive(Behaviour& behaviour) {
    behaviour._live = true;
    for (int pass = 0; pass < PassCount; ++pass)
        if (behaviour._hooks & (1 << pass)) {
            behaviour._slots[pass] = static_cast<std::int32_t>(_passes[pass].size());
            _passes[pass].push_back(&behaviour);
        }
    if (!behaviour._started) _pendingStarts.emplace_back(&behaviour);
    // Comes last: Launch accepts routines only from a live owner, and a GoDormant reached from
    // this hook finds the slots it has to clear.
    behaviour.OnEnable();
}

// Undoes GoLive but leaves _started alone, so enabling the behaviour again does not repeat Start.
// Its place in a pass is nulled, not erased, because RunPass may be walking that list.
void Runtime::GoDormant(Behaviour& behaviour) {
    behaviour._live = false;
    for (int pass = 0; pass < PassCount; ++pass)
        if (behaviour._slots[pass] >= 0) {
            _passes[pass][static_cast<std::size_t>(behaviour._slots[pass])] = nullptr;
            behaviour._slots[pass] = -1;
            _passesHaveHoles = true;
        }
    // _live is already false, so routines started in this hook are refused. Delayed calls added in
    // it are still cancelled, because the cancelling comes after.
    behaviour.OnDisable();
    StopRoutinesOf(behaviour);
    CancelDelayedCalls(behaviour);
}

// ---- objects ----------------------------------------------------------------

SceneObject& Runtime::CreateObject(std::string name, Transform* parent) {
    auto created = std::unique_ptr<SceneObject>(new SceneObject(*this, std::move(name)));
    SceneObject& object = *created;
    // A child goes to its parent's scene, which may be the kept one; an object without a parent
    // goes to the active scene.
    Scene& scene = parent ? *parent->GetSceneObject().GetScene() : *_activeScene;
    scene.Adopt(std::move(created));
    _componentIndex.Added(object.GetTransform());
    _componentIndex.HierarchyChanged();
    if (parent) {
        object._transform->_parent = parent;
        parent->_children.push_back(object._transform);
        object._activeInHierarchy = parent->GetSceneObject().ActiveInHierarchy();
    } else {
        scene.AddRoot(object);
    }
    if (_constructionDepth > 0) {
        // Keeps Wake away from the object until the outermost scope closes, so Awake does not see
        // a half-built tree.
        object._inConstruction = true;
        _constructed.emplace_back(object);
    }
    return object;
}

// Scopes nest by counting, and only the closing of the outermost one wakes what was built.
Runtime::ConstructionScope::ConstructionScope(Runtime& runtime) : _runtime(runtime) { ++_runtime._constructionDepth; }

Runtime::ConstructionScope::~ConstructionScope() {
    if (--_runtime._constructionDepth > 0) return;
    std::vector<Handle<SceneObject>> built;
    // Taken out of the runtime first, so a hook that opens a scope of its own while these objects
    // wake starts with an empty list.
    built.swap(_runtime._constructed);
    // The flags are cleared on the whole batch before the first wake, because Wake returns at once
    // for a flagged object.
    for (const auto& object : built)
        if (object) object->_inConstruction = false;
    // Wake each built tree from its top, in the order the tops were made.
    for (const auto& object : built) {
        if (!object) continue;
        const Transform* parent = object->GetTransform().Parent();
        // An object is a top when its parent was not built in the same batch. If A and its child B
        // were built, only A counts, and WakeTree reaches B through it; a child added to an older
        // object is a top itself.
        const bool top = !parent || std::none_of(built.begin(), built.end(), [&](const Handle<SceneObject>& other) {
            return other.Get() == &parent->GetSceneObject();
        });
        if (top && object->ActiveInHierarchy()) _runtime.WakeTree(*object);
    }
}

// Only queues the object, which stays alive until ProcessDestroyQueue runs. The flag makes a
// repeated request do nothing.
void Runtime::Destroy(SceneObject& object) {
    if (!object.IsAlive() || object._destroyRequested) return;
    object._destroyRequested = true;
    _destroyQueue.emplace_back(object);
}

void Runtime::Destroy(Component& component) {
    if (!component.IsAlive() || component._destroyRequested) return;
    if (RefuseTransform(component)) return;
    component._destroyRequested = true;
    _componentDestroyQueue.emplace_back(&component);
}

// The hooks have run when this returns, but the memory stays in the graveyard until the end of a
// frame.
void Runtime::DestroyImmediate(SceneObject& object) { Teardown(object); }

void Runtime::DestroyImmediate(Component& component) { TeardownComponent(component); }

void Runtime::ProcessDestroyQueue() {
    // Hooks of destroyed objects may destroy more: loop until quiet.
    while (!_destroyQueue.empty() || !_componentDestroyQueue.empty()) {
        std::vector<Handle<Component>> components;
        // Swapping gives requests from the hooks a fresh queue, which the outer loop picks up.
        // Single components go before whole objects, and handles to anything already destroyed
        // read as null.
        components.swap(_componentDestroyQueue);
        for (const auto& component : components)
            if (component) TeardownComponent(*component);
        std::vector<Handle<SceneObject>> objects;
        objects.swap(_destroyQueue);
        for (const auto& object : objects)
            if (object) Teardown(*object);
    }
}

// Works in full sweeps over the subtree: flag, OnDisable, OnDestroy, detach, mark dead, release.
// Every live behaviour in it is therefore disabled before the first OnDestroy, and objects are
// marked destroyed only after these hooks are done.
void Runtime::Teardown(SceneObject& root) {
    // Hooks below may destroy objects of this same subtree: those calls
    // return here, and this teardown finishes them.
    if (!root.IsAlive() || root._tearingDown) return;
    std::vector<SceneObject*> subtree;
    root.VisitHierarchy(true, [&](const SceneObject& object) {
        subtree.push_back(const_cast<SceneObject*>(&object));
        return true;
    });
    for (SceneObject* object : subtree) object->_destroyRequested = object->_tearingDown = true;

    for (SceneObject* object : subtree)
        for (std::size_t i = 0; i < object->_components.size(); ++i)
            if (auto* behaviour = dynamic_cast<Behaviour*>(object->_components[i].get()); behaviour && behaviour->_live)
                GoDormant(*behaviour);
    // Behaviours that never woke get no OnDestroy. Clearing _awoken before the call stops a nested
    // teardown of the component from calling the hook again.
    for (SceneObject* object : subtree)
        for (std::size_t i = 0; i < object->_components.size(); ++i)
            if (auto* behaviour = dynamic_cast<Behaviour*>(object->_components[i].get());
                behaviour && behaviour->_awoken && behaviour->IsAlive()) {
                behaviour->_awoken = false;
                behaviour->OnDestroy();
            }

    root._transform->DetachFromParent();
    for (SceneObject* object : subtree) {
        for (auto& component : object->_components) {
            _componentIndex.Removed(*component);
            component->MarkDestroyed();
        }
        object->MarkDestroyed();
    }
    // Ownership passes from the scene to the graveyard, so callers further up the stack may still
    // hold pointers to these objects.
    for (SceneObject* object : subtree) _graveyard.push_back(object->_scene->Release(*object));
}

void Runtime::TeardownComponent(Component& component) {
    if (!component.IsAlive()) return;
    if (RefuseTransform(component)) return;
    component._destroyRequested = true;
    if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) {
        if (behaviour->_live) GoDormant(*behaviour);
        if (behaviour->_awoken && behaviour->IsAlive()) {
            behaviour->_awoken = false;
            behaviour->OnDestroy();
        }
    }
    // A hook above may have destroyed this same component through a nested call, which has then
    // finished the work.
    if (!component.IsAlive()) return;
    _componentIndex.Removed(component);
    component.MarkDestroyed();
    auto& components = component._owner->_components;
    const auto found = std::find_if(components.begin(), components.end(),
                                    [&](const std::unique_ptr<Component>& c) { return c.get() == &component; });
    if (found != components.end()) {
        // Moved out before the erase, which would otherwise free a component whose own method may
        // still be on the call stack.
        _graveyard.push_back(std::move(*found));
        components.erase(found);
        ++component._owner->_componentsChangeCount;
    }
}

// Transfers ownership object by object without calling enable or disable hooks. The subtree is
// listed first, and the root lists are touched only when the object has no parent.
void Runtime::MoveToScene(SceneObject& root, Scene& scene) {
    if (root._scene == &scene) return;
    std::vector<SceneObject*> subtree;
    root.VisitHierarchy(true, [&](const SceneObject& object) {
        subtree.push_back(const_cast<SceneObject*>(&object));
        return true;
    });
    HierarchyChanged();
    const bool wasRoot = root._transform->Parent() == nullptr;
    if (wasRoot) root._scene->RemoveRoot(root);
    for (SceneObject* object : subtree) scene.Adopt(object->_scene->Release(*object));
    if (wasRoot) scene.AddRoot(root);
}

// A child is cut from its parent first, since the parent may go with the active scene. A scene
// load tears down only the active scene's roots, so what is in the kept scene stays.
void Runtime::KeepAcrossSceneLoads(SceneObject& object) {
    if (!object.IsAlive()) return;
    if (object._transform->Parent()) object._transform->SetParent(nullptr, true);
    MoveToScene(object, *_keptScene);
}

std::size_t Runtime::ObjectCount() const { return _activeScene->ObjectCount() + _keptScene->ObjectCount(); }

// ---- scenes -----------------------------------------------------------------

void Runtime::AddSceneToBuild(std::string name, SceneBuilder builder) {
    _build.push_back({std::move(name), std::move(builder)});
}

void Runtime::LoadScene(int buildIndex) {
    // With three scenes in the build, positions 0 to 2 are accepted. The check is made at the
    // request, even if the load itself waits.
    if (buildIndex < 0 || buildIndex >= SceneCountInBuild())
        throw std::out_of_range("no scene at build position " + std::to_string(buildIndex) + " (the build has " +
                                std::to_string(SceneCountInBuild()) + ")");
    if (_inFrame)
        _pendingSceneLoad = buildIndex;
    else
        PerformSceneLoad(buildIndex);
}

void Runtime::PerformSceneLoad(int buildIndex) {
    const std::vector<SceneObject*> roots = _activeScene->RootObjects();
    // The old scene's hooks run while it is still the active scene; it is replaced only
    // afterwards.
    for (SceneObject* root : roots) Teardown(*root);
    const BuildEntry& entry = _build[static_cast<std::size_t>(buildIndex)];
    _activeScene = std::make_unique<Scene>(entry.name, buildIndex);
    {
        // Closing this scope wakes the new objects, so their Awake and OnEnable have run before
        // the callbacks below.
        ConstructionScope scope(*this);
        entry.builder(*this, *_activeScene);
    }
    // A copy, so a callback that registers another does not disturb the loop; the new one is first
    // called at the next load.
    const auto callbacks = _sceneLoadedCallbacks;
    for (const auto& [id, callback] : callbacks) callback(*_activeScene);
}

std::uint64_t Runtime::OnSceneLoaded(std::function<void(Scene&)> callback) {
    const std::uint64_t id = _nextSystemId++;
    _sceneLoadedCallbacks.emplace_back(id, std::move(callback));
    return id;
}

// ---- routines ---------------------------------------------------------------

RoutineHandle Runtime::StartDeferred(Routine routine) { return Launch(std::move(routine), nullptr); }

// Runs the routine at once up to its first wait, before returning. A null owner makes it deferred.
// The state is entered in _routines before that first step, so the routine can be stopped from
// within it.
RoutineHandle Runtime::Launch(Routine routine, Behaviour* owner) {
    auto coroutine = routine.Release();
    if (!coroutine) return {};
    if (owner && !owner->_live) {
        // Release gave up the Routine's ownership, so the frame has to be freed by hand here.
        coroutine.destroy();
        Log::Warning("a routine started on \"" + owner->Name() +
                     "\" did not run: its behaviour is not active and enabled");
        return {};
    }
    auto state = std::make_unique<RoutineState>();
    state->id = _nextRoutineId++;
    state->coroutine = coroutine;
    state->owner = owner;
    _routines.emplace(state->id, state.get());
    if (owner) ++owner->_routineCount;
    const RoutineHandle handle{state->id};
    Resume(*state);
    // Worked out before File takes the state, which may free it.
    const bool stillRunning = !state->retired && !state->coroutine.done();
    File(std::move(state));
    return stillRunning ? handle : RoutineHandle{};
}

void Runtime::Resume(RoutineState& state) {
    // Tells StopRoutine that the frame is executing and must not be destroyed yet.
    state.running = true;
    state.coroutine.resume();
    state.running = false;
    // An exception that escapes the coroutine ends it and is kept in its promise. It is logged
    // here instead of thrown on, so the other routines and the rest of the frame continue.
    if (auto failure = std::exchange(state.coroutine.promise().failure, nullptr)) {
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& error) {
            Log::Exception(error);
        } catch (...) {
            Log::Error("a routine failed with an unknown error");
        }
    }
}

// Takes a routine that has just suspended and puts it in the list for its next wait. A retired or
// finished one is freed when this returns; only the finished one still has to be unregistered and
// uncounted.
void Runtime::File(std::unique_ptr<RoutineState> state) {
    if (state->retired) return;
    if (state->coroutine.done()) {
        _routines.erase(state->id);
        if (state->owner) --state->owner->_routineCount;
        return;
    }
    const RoutineWait& wait = state->coroutine.promise().wait;
    const bool deferred = state->owner == nullptr;
    switch (wait.kind) {
        case RoutineWaitKind::Frame:
            (deferred ? _deferredFrameWaiters : _frameWaiters).push_back(std::move(state));
            break;
        case RoutineWaitKind::Seconds:
            // Counted from the frame's time, not from the moment within the frame: a wait of 0.5
            // begun at 10.0 is due at 10.5.
            state->wakeTime = _time._time + wait.seconds;
            (deferred ? _deferredTimeWaiters : _timeWaiters).push_back(std::move(state));
            break;
        case RoutineWaitKind::PhysicsStep: _physicsWaiters.push_back(std::move(state)); break;
        case RoutineWaitKind::EndOfFrame: _endOfFrameWaiters.push_back(std::move(state)); break;
    }
}

// The list is emptied before anything resumes, so a routine that waits for the same thing again
// lands in the fresh list and is not resumed twice in one pass.
void Runtime::ResumeList(std::vector<std::unique_ptr<RoutineState>>& list) {
    if (!list.empty()) ResumeDue(std::exchange(list, {}));
}

void Runtime::ResumeDue(std::vector<std::unique_ptr<RoutineState>> due) {
    for (auto& state : due) {
        // Checked just before each resume, because an earlier routine in the batch may have
        // stopped this one.
        if (state->retired) continue;
        Resume(*state);
        File(std::move(state));
    }
}

// Resumes due routines in list order, not by wake time. The count is fixed at the start, so a
// routine that waits again during the pass is left for a later one.
void Runtime::ResumeTimed(bool owned) {
    auto& list = owned ? _timeWaiters : _deferredTimeWaiters;
    const std::size_t count = list.size();
    bool holes = false;
    for (std::size_t i = 0; i < count; ++i) {
        RoutineState& state = *list[i];
        if (state.retired) {
            list[i].reset();
            holes = true;
        } else if (state.wakeTime <= _time._time + timeEpsilon) {
            // Taken out of the list first, because File may append to this very list and move its
            // storage. The null left behind is erased at the end.
            std::unique_ptr<RoutineState> taken = std::move(list[i]);
            holes = true;
            Resume(*taken);
            File(std::move(taken));
        }
    }
    if (holes) std::erase_if(list, [](const std::unique_ptr<RoutineState>& state) { return !state; });
}

// Unregisters the routine before destroying its frame, so a destructor of one of its locals that
// stops the same id finds nothing. An unknown or finished id is ignored.
void Runtime::StopRoutine(std::uint64_t id) {
    const auto found = _routines.find(id);
    if (found == _routines.end()) return;
    RoutineState& state = *found->second;
    state.retired = true;
    _routines.erase(found);
    if (state.owner) --state.owner->_routineCount;
    // A routine that stops itself is freed once it has suspended.
    if (!state.running) {
        state.coroutine.destroy();
        // Cleared so that the destructor of the state, which is still in its waiter list, does not
        // destroy the frame again.
        state.coroutine = {};
    } else {
        state.coroutine.promise().wait = {};
    }
}

void Runtime::StopRoutinesOf(Behaviour& owner) {
    if (owner._routineCount == 0) return;
    // The ids are collected first, because StopRoutine erases from the map being walked.
    std::vector<std::uint64_t> ids;
    for (const auto& [id, state] : _routines)
        if (state->owner == &owner) ids.push_back(id);
    for (std::uint64_t id : ids) StopRoutine(id);
}

bool Runtime::IsRoutineRunning(const RoutineHandle& handle) const { return _routines.contains(handle.id); }

// ---- delayed calls ----------------------------------------------------------

void Runtime::AddDelayedCall(Behaviour& owner, std::string name, std::function<void()> call, double delay) {
    // Counts the owner's waiting calls, which lets cancelling and lookup return early when there
    // are none.
    ++owner._invokeCount;
    _delayedCalls.push_back(std::make_unique<DelayedCall>(
        DelayedCall{&owner, std::move(name), std::move(call), _time._time + std::max(0.0, delay)}));
}

void Runtime::CancelDelayedCalls(Behaviour& owner) {
    if (owner._invokeCount == 0) return;
    // Entries can be null here, since RunDelayedCalls empties a slot before making its call and a
    // call may lead back to this method.
    for (auto& call : _delayedCalls)
        if (call && call->owner == &owner && !call->cancelled) {
            call->cancelled = true;
            --owner._invokeCount;
        }
}

// A call that is being made right now no longer counts, so it can find its own name free and
// schedule itself again.
bool Runtime::HasDelayedCall(const Behaviour& owner, std::string_view name) const {
    if (owner._invokeCount == 0) return false;
    return std::any_of(_delayedCalls.begin(), _delayedCalls.end(), [&](const std::unique_ptr<DelayedCall>& call) {
        return call && !call->cancelled && call->owner == &owner && call->name == name;
    });
}

// Makes due calls in the order they were added, not by due time. If A is due at 5.02 and B, added
// later, at 5.01, a pass at 5.05 makes A first. Calls added meanwhile wait for the next pass.
void Runtime::RunDelayedCalls() {
    const std::size_t count = _delayedCalls.size();
    for (std::size_t i = 0; i < count; ++i) {
        auto& slot = _delayedCalls[i];
        if (slot->cancelled || slot->dueTime > _time._time + timeEpsilon) continue;
        // The entry leaves the list before it runs, because an added call may reallocate the list
        // and invalidate `slot`.
        std::unique_ptr<DelayedCall> due = std::move(slot);
        --due->owner->_invokeCount;
        due->cancelled = true;
        due->call();
    }
    std::erase_if(_delayedCalls, [](const std::unique_ptr<DelayedCall>& call) { return !call || call->cancelled; });
}

}  // namespace Platform
