/*
 * Clones templates and live object trees. Each public overload packs its arguments and goes to
 * FromTemplate, which builds from content and collects problems, or to FromOriginal, which checks
 * the tree, creates all copies and only then fills their fields. Both work inside a
 * ConstructionScope, so the new objects are complete before they are woken.
 */
#include "platform/content/Instantiate.h"

#include <algorithm>
#include <utility>

#include "platform/content/CloneMap.h"
#include "platform/content/ContentProblem.h"
#include "platform/content/TypeRegistry.h"
#include "platform/content/detail/TreeBuilder.h"
#include "platform/runtime/Runtime.h"

namespace Platform {

namespace {

struct Pose {
    glm::vec3 position;
    glm::quat rotation;
};

SceneObject& FromTemplate(const Template& objectTemplate, Transform* parent, const Pose* pose) {
    Runtime& runtime = Runtime::Current();
    std::vector<ContentProblem> problems;
    SceneObject* root = nullptr;
    {
        Runtime::ConstructionScope scope(runtime);
        TreeBuilder builder(objectTemplate.Library(), runtime, problems);
        root = builder.BuildTemplate(objectTemplate, parent);
        // A tree with problems is destroyed while the scope is still open, before any of it could
        // be woken. Without problems the builder is relied on to return a root, as it is used
        // unchecked below.
        if (!problems.empty()) {
            if (root) runtime.DestroyImmediate(*root);
        } else if (pose) {
            root->GetTransform().SetPositionAndRotation(pose->position, pose->rotation);
        }
    }
    // Thrown after the scope has closed, with every problem that was collected and not just the
    // first.
    if (!problems.empty()) throw ContentError(std::move(problems));
    return *root;
}

// Refuses before anything is made, so a failed clone leaves nothing behind.
void CheckCloneable(const SceneObject& object, const TypeRegistry& registry) {
    for (const auto& component : object.Components()) {
        // The transform is skipped here and in CopyObject, because each new object already comes
        // with its own and only its values are copied.
        if (dynamic_cast<const Transform*>(component.get())) continue;
        const auto& held = *component;
        const TypeInfo* kind = registry.KindOf(held);
        if (!kind || !kind->makeComponent)
            throw std::invalid_argument("cannot clone \"" + object.Name() + "\": its component " +
                                        registry.NameOf(typeid(held)) + " is not a registered component kind");
    }
    for (const Transform* child : object.GetTransform().Children()) CheckCloneable(child->GetSceneObject(), registry);
}

// One component whose fields still have to be copied, noted by CopyObject for the second pass in
// FromOriginal.
struct Copied {
    const Component* original;
    Component* copy;
    const TypeInfo* kind;
};

// Creates the objects and components of the tree, parents before children, and records each pair
// in `map`. Fields are left at their defaults, since a reference may point at an object that comes
// later in the walk and has no copy yet.
SceneObject& CopyObject(const SceneObject& original, Transform* parent, Runtime& runtime, CloneMap& map,
                        std::vector<Copied>& copied, const TypeRegistry& registry) {
    SceneObject& copy = runtime.CreateObject(original.Name(), parent);
    const Transform& from = original.GetTransform();
    Transform& to = copy.GetTransform();
    to.SetLocalPosition(from.LocalPosition());
    to.SetLocalRotation(from.LocalRotation());
    to.SetLocalScale(from.LocalScale());
    map.Add(original, copy);
    map.Add(from, to);
    for (const auto& component : original.Components()) {
        if (dynamic_cast<const Transform*>(component.get())) continue;
        const TypeInfo* kind = registry.KindOf(*component);
        // `kind` is used without a test because CheckCloneable has already refused trees with an
        // unregistered component.
        Component& added = copy.AddComponent(kind->makeComponent());
        // The enabled state is carried over by hand, apart from the registered fields. The cast is
        // sound because the copy was made by the same kind.
        if (const auto* behaviour = dynamic_cast<const Behaviour*>(component.get()))
            static_cast<Behaviour&>(added).SetEnabled(behaviour->Enabled());
        map.Add(*component, added);
        copied.push_back({component.get(), &added, kind});
    }
    // Children already marked for destruction are left out, so they get no entry in the map.
    for (const Transform* child : from.Children())
        if (!child->GetSceneObject().IsDestroyRequested())
            CopyObject(child->GetSceneObject(), &to, runtime, map, copied, registry);
    copy.SetActive(original.ActiveSelf());
    return copy;
}

SceneObject& FromOriginal(const SceneObject& original, Transform* parent, const Pose* pose) {
    const TypeRegistry& registry = TypeRegistry::Instance();
    CheckCloneable(original, registry);
    Runtime& runtime = Runtime::Current();
    // Captured before anything is made, in case `parent` lies inside the original.
    const glm::vec3 worldPosition = original.GetTransform().Position();
    const glm::quat worldRotation = original.GetTransform().Rotation();
    Runtime::ConstructionScope scope(runtime);
    CloneMap map;
    std::vector<Copied> copied;
    SceneObject& root = CopyObject(original, parent, runtime, map, copied, registry);
    // The second pass: the map is now complete, so references between any two copied parts can be
    // redirected, whatever their order in the tree. The const_cast is needed because `self` takes
    // a mutable component; the original serves only as the source.
    for (const Copied& entry : copied)
        entry.kind->CopyFields(entry.kind->self(const_cast<Component&>(*entry.original)), entry.kind->self(*entry.copy),
                               map);
    if (pose)
        root.GetTransform().SetPositionAndRotation(pose->position, pose->rotation);
    else if (!parent)
        root.GetTransform().SetPositionAndRotation(worldPosition, worldRotation);
    return root;
}

}  // namespace

SceneObject& Instantiate(const Template& objectTemplate) { return FromTemplate(objectTemplate, nullptr, nullptr); }

SceneObject& Instantiate(const Template& objectTemplate, const glm::vec3& position, const glm::quat& rotation) {
    const Pose pose{position, rotation};
    return FromTemplate(objectTemplate, nullptr, &pose);
}

SceneObject& Instantiate(const Template& objectTemplate, Transform& parent) {
    return FromTemplate(objectTemplate, &parent, nullptr);
}

SceneObject& Instantiate(const Template& objectTemplate, const glm::vec3& position, const glm::quat& rotation,
                         Transform& parent) {
    const Pose pose{position, rotation};
    return FromTemplate(objectTemplate, &parent, &pose);
}

SceneObject& Instantiate(const SceneObject& original) { return FromOriginal(original, nullptr, nullptr); }

SceneObject& Instantiate(const SceneObject& original, const glm::vec3& position, const glm::quat& rotation) {
    const Pose pose{position, rotation};
    return FromOriginal(original, nullptr, &pose);
}

SceneObject& Instantiate(const SceneObject& original, Transform& parent) {
    return FromOriginal(original, &parent, nullptr);
}

SceneObject& Instantiate(const SceneObject& original, const glm::vec3& position, const glm::quat& rotation,
                         Transform& parent) {
    const Pose pose{position, rotation};
    return FromOriginal(original, &parent, &pose);
}

// Matches by position: the component at index 2 of the original gives index 2 of the copy. This
// holds because CopyObject adds components in the original's order, so that order must not change.
// It runs after the clone was woken, and the bounds check covers a copy that has fewer components
// by then.
Component& Detail::CorrespondingComponent(const Component& component, SceneObject& copy) {
    const auto& originals = component.GetSceneObject().Components();
    const auto at = std::find_if(originals.begin(), originals.end(),
                                 [&](const auto& candidate) { return candidate.get() == &component; });
    const auto index = static_cast<std::size_t>(at - originals.begin());
    if (at == originals.end() || index >= copy.Components().size())
        throw std::logic_error("the clone of \"" + copy.Name() + "\" lost a component");
    return *copy.Components()[index];
}

}  // namespace Platform
