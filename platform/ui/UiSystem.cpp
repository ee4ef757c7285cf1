/*
 * Runs the interface's share of a frame through two systems registered with the runtime: one at
 * input poll, one at render. Input lays everything out first, then turns the pointer state into
 * calls on a single handler, remembered in _press from press to release. Hit testing goes from the
 * topmost layer down to an object, then up its parents to a handler. Elements are held in sign-in
 * lists of handles, so one that has been destroyed is skipped.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>

#include "platform/runtime/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FitInParent.h"
#include "platform/ui/FloatingJoystick.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PanelGroup.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/VerticalLayout.h"

namespace Platform {

namespace {
template <class T>
void SignIn(std::vector<Handle<T>>& list, T& item) {
    // Dropping dead entries and the item itself first keeps the list free of duplicates and puts
    // an item that signs in again at the end, which Layers relies on for its order.
    std::erase_if(list, [&](const Handle<T>& entry) { return !entry || entry.Get() == &item; });
    list.emplace_back(item);
}

template <class T>
void SignOut(std::vector<Handle<T>>& list, T& item) {
    std::erase_if(list, [&](const Handle<T>& entry) { return !entry || entry.Get() == &item; });
}

PointerHandler* TakingHandler(const Component& component) {
    // A cast across to an interface that Component does not derive from, so it needs the runtime
    // type; components that are not handlers give null.
    auto* handler = dynamic_cast<PointerHandler*>(const_cast<Component*>(&component));
    return handler && handler->TakesPointer() ? handler : nullptr;
}

bool IsPointerTarget(const SceneObject& object) {
    for (const auto& component : object.Components()) {
        if (const auto* graphic = dynamic_cast<const Graphic*>(component.get());
            graphic && graphic->PointerTarget() && graphic->IsActiveAndEnabled())
            return true;
        if (TakingHandler(*component)) return true;
    }
    return false;
}

// Depth of a transform below its root.
int Depth(const Transform& transform) {
    int depth = 0;
    for (const Transform* t = transform.Parent(); t; t = t->Parent()) ++depth;
    return depth;
}

// The enabled ones of a sign-in list, outer ones first (an outer group's
// change moves the ones inside it).
template <class T>
std::vector<T*> OuterFirst(const std::vector<Handle<T>>& list) {
    std::vector<std::pair<int, T*>> found;
    for (const auto& entry : list)
        if (T* item = entry.Get(); item && item->IsActiveAndEnabled())
            found.emplace_back(Depth(item->GetTransform()), item);
    // Stable, so items at the same depth keep their sign-in order.
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<T*> items;
    items.reserve(found.size());
    for (const auto& [depth, item] : found) items.push_back(item);
    return items;
}

// The topmost target in `transform`'s subtree under the point: children in
// reverse order (later siblings draw on top), then the object itself.
SceneObject* HitInSubtree(const Transform& transform, glm::vec2 point, bool isLayerRoot) {
    SceneObject& object = transform.GetSceneObject();
    if (!object.ActiveInHierarchy()) return nullptr;
    // Layers has already checked the layer's own canvas; a disabled canvas further down hides its
    // whole subtree from the pointer.
    if (!isLayerRoot)
        if (const auto* canvas = object.GetComponent<Canvas>(); canvas && !canvas->Enabled()) return nullptr;
    const auto& children = transform.Children();
    // Children are tried before this object's rectangle is tested, so a child that sticks out of
    // its parent can still be hit.
    for (auto child = children.rbegin(); child != children.rend(); ++child)
        if (SceneObject* hit = HitInSubtree(**child, point, false)) return hit;
    const auto* rect = object.GetComponent<RectTransform>();
    if (rect && IsPointerTarget(object) && rect->ContainsScreenPoint(point) && PanelGroup::AllowsPointer(object))
        return &object;
    return nullptr;
}
}  // namespace

UiSystem::UiSystem(Runtime& runtime) : _runtime(runtime) {
    // Both systems capture `this`, so the destructor has to remove them.
    _inputSystem = runtime.AddSystem(FramePhase::InputPoll, [this](float) { HandleInput(_runtime.GetInput()); });
    _renderSystem = runtime.AddSystem(FramePhase::Render, [this](float) { UpdateLayout(); });
}

UiSystem::~UiSystem() {
    _runtime.RemoveSystem(_inputSystem);
    _runtime.RemoveSystem(_renderSystem);
}

void UiSystem::Register(Canvas& canvas) { SignIn(_canvases, canvas); }
void UiSystem::Unregister(Canvas& canvas) { SignOut(_canvases, canvas); }
void UiSystem::Register(VerticalLayout& layout) { SignIn(_layouts, layout); }
void UiSystem::Unregister(VerticalLayout& layout) { SignOut(_layouts, layout); }
void UiSystem::Register(FitInParent& fit) { SignIn(_fits, fit); }
void UiSystem::Unregister(FitInParent& fit) { SignOut(_fits, fit); }
void UiSystem::Register(FloatingJoystick& joystick) { SignIn(_joysticks, joystick); }
void UiSystem::Unregister(FloatingJoystick& joystick) { SignOut(_joysticks, joystick); }

std::vector<Canvas*> UiSystem::Layers() const {
    std::vector<Canvas*> layers;
    // Walking backwards and then sorting stably puts the later of two equal canvases first: A
    // (order 0), B (5), C (0) are collected as C, B, A and end as B, C, A.
    for (auto entry = _canvases.rbegin(); entry != _canvases.rend(); ++entry)
        if (Canvas* canvas = entry->Get(); canvas && canvas->IsShown() && canvas->IsRootOverlay())
            layers.push_back(canvas);
    std::stable_sort(layers.begin(), layers.end(),
                     [](const Canvas* a, const Canvas* b) { return a->SortOrder() > b->SortOrder(); });
    return layers;
}

void UiSystem::UpdateLayout() {
    const Input& input = _runtime.GetInput();
    const glm::vec2 screen(static_cast<float>(input.ScreenWidth()), static_cast<float>(input.ScreenHeight()));
    // The order matters: canvases take their size from the screen, and what lies inside them is
    // fitted and laid out against that size.
    for (Canvas* canvas : Layers()) canvas->FitToScreen(screen, _keptBottom, _keptTop);
    for (FitInParent* fit : OuterFirst(_fits)) fit->Fit();
    for (VerticalLayout* layout : OuterFirst(_layouts)) layout->Rebuild();
}

void UiSystem::KeepEdges(float bottom, float top) {
    // Negative strips count as 0. Values equal to the present ones return early and cost no
    // layout.
    bottom = std::max(bottom, 0.0f);
    top = std::max(top, 0.0f);
    if (bottom == _keptBottom && top == _keptTop) return;
    _keptBottom = bottom;
    _keptTop = top;
    UpdateLayout();
}

SceneObject* UiSystem::Raycast(glm::vec2 screenPoint) const {
    for (const Canvas* layer : Layers())
        if (SceneObject* hit = HitInSubtree(layer->GetTransform(), screenPoint, true)) return hit;
    return nullptr;
}

PointerHandler* UiSystem::HandlerAt(glm::vec2 screenPoint) const {
    const SceneObject* hit = Raycast(screenPoint);
    // The climb does not test rectangles again, so a handler can take a press on a child outside
    // its own bounds. On one object the first handler in component order wins.
    for (const Transform* t = hit ? &hit->GetTransform() : nullptr; t; t = t->Parent())
        for (const auto& component : t->GetSceneObject().Components())
            if (PointerHandler* handler = TakingHandler(*component)) return handler;
    return nullptr;
}

// Null once the pressed component is destroyed, so such a press simply ends without further calls.
PointerHandler* UiSystem::ActivePress() const {
    const Component* component = _press.Get();
    return component ? dynamic_cast<PointerHandler*>(const_cast<Component*>(component)) : nullptr;
}

void UiSystem::Press(glm::vec2 position) {
    PointerHandler* handler = HandlerAt(position);
    // A null handler casts to null, so a press that finds no handler leaves no press held.
    _press = dynamic_cast<Component*>(handler);
    if (handler) handler->OnPointerDown(position);
}

void UiSystem::Release(glm::vec2 position) {
    PointerHandler* handler = ActivePress();
    // The copy outlives the reset and tells below whether the handler still exists. _press is
    // emptied before the callbacks, so no press counts as held while they run.
    const Handle<Component> pressed = _press;
    _press.Reset();
    if (!handler) return;
    if (HandlerAt(position) == handler) handler->OnPointerClick(position);
    // A click callback may have destroyed the handler.
    if (pressed) handler->OnPointerUp(position);
}

void UiSystem::HandleInput(const Input& input) {
    // Hit tests below need rectangles that match this frame's screen size.
    UpdateLayout();
    const glm::vec2 position = input.PointerPosition();
    // A press that was held into this frame ends before a new one begins.
    if (ActivePress() && input.GetPointerUp()) Release(position);
    if (input.GetPointerDown()) {
        // A new press with no release seen for the old one still closes the old one, so its
        // handler gets OnPointerUp.
        if (ActivePress()) Release(position);
        Press(position);
        // A tap that begins and ends within one frame: the pointer is no longer held, so the
        // handler gets down, click and up at once.
        if (!input.GetPointer()) Release(position);
    } else if (input.GetPointer()) {
        if (PointerHandler* handler = ActivePress()) handler->OnDrag(position);
    }
    // Goes through a copy, so a joystick that signs in or out during ReadKeys cannot upset the
    // loop; one destroyed meanwhile reads as null.
    for (const auto& entry : std::vector<Handle<FloatingJoystick>>(_joysticks))
        if (FloatingJoystick* joystick = entry.Get()) joystick->ReadKeys(input);
}

}  // namespace Platform
