/*
 * Builds scene objects from JSON in two passes. The first walks the nodes recursively, creating
 * objects and components, recording ids and queueing each component's field values with their
 * path. The second, FillFields, reads the queued values once every id of the file is known, so a
 * field may refer to something further down. Each scene or placed template gets its own File with
 * its own ids and queue, while nesting depth and the stack of open templates are shared across
 * them. Problems are reported and the faulty part left out, so one run can report several.
 */
#include "platform/content/detail/TreeBuilder.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>

#include "platform/content/ContentLibrary.h"
#include "platform/content/FieldCodec.h"
#include "platform/content/TypeRegistry.h"
#include "platform/runtime/Runtime.h"

namespace Platform {

namespace {

// The game's trees are a dozen objects deep.
constexpr std::size_t DeepestObjectTree = 100;

// Reports each unknown key under its own path and returns nothing: the caller goes on building
// from the keys it does know.
void RejectUnknownKeys(const nlohmann::json& node, std::initializer_list<std::string_view> allowed, const char* what,
                       ReadContext& context) {
    for (const auto& [key, value] : node.items())
        if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) {
            ReadContext::Step step(context, key);
            std::string known;
            for (const std::string_view name : allowed) known += (known.empty() ? "" : ", ") + std::string(name);
            context.Error("unknown member \"" + key + "\" of " + what + " (known: " + known + ")");
        }
}

// BuildComponent asks after ruling out component kinds, so the default covers what remains.
const char* CategoryName(TypeCategory category) {
    switch (category) {
        case TypeCategory::Asset: return "an asset kind";
        case TypeCategory::Record: return "a record kind";
        default: return "a built-in kind";
    }
}

}  // namespace

// All roots share one File, so ids must be unique across the scene and objects[0] may refer to an
// id in objects[3]. A root that cannot be built is left out of the result and the others still
// follow.
std::vector<SceneObject*> TreeBuilder::BuildScene(const nlohmann::json& document, const std::string& name) {
    File file(_library, name, _problems);
    std::vector<SceneObject*> roots;
    if (!document.is_object()) {
        file.context.Expected("a scene {\"objects\": [...]}", document);
        return roots;
    }
    RejectUnknownKeys(document, {"objects"}, "a scene", file.context);
    const auto objects = document.find("objects");
    if (objects == document.end() || !objects->is_array()) {
        ReadContext::Step step(file.context, "objects");
        // A missing list is reported as null, through the same message as one of the wrong type.
        file.context.Expected("a list of objects", objects == document.end() ? nlohmann::json() : *objects);
        return roots;
    }
    {
        ReadContext::Step step(file.context, "objects");
        for (std::size_t i = 0; i < objects->size(); ++i) {
            ReadContext::Step element(file.context, i);
            if (SceneObject* root = BuildNode((*objects)[i], nullptr, file)) roots.push_back(root);
        }
    }
    FillFields(file);
    return roots;
}

// Fills the template's own fields before returning. The placing file fills its queue later, so
// values given on the instance land over the template's. The stack entry must stay until the nodes
// are built, as BuildInstance uses it to detect cycles. `ids` may be null when the caller has no
// use for them.
SceneObject* TreeBuilder::BuildTemplate(const Template& objectTemplate, Transform* parent, LocalIds* ids) {
    _templateStack.push_back(&objectTemplate);
    File file(_library, objectTemplate.File(), _problems);
    SceneObject* root = BuildNode(objectTemplate.Root(), parent, file);
    FillFields(file);
    _templateStack.pop_back();
    if (ids) *ids = std::move(file.ids);
    return root;
}

SceneObject* TreeBuilder::BuildNode(const nlohmann::json& node, Transform* parent, File& file) {
    ReadContext& context = file.context;
    if (!node.is_object()) {
        context.Expected("an object {\"name\", \"components\", \"children\", ...}", node);
        return nullptr;
    }
    // The depth runs on through placed templates, as they are built by the same TreeBuilder. A
    // node is refused when 100 are already open around it. A placed template takes two levels, one
    // for the placing node and one for the template's root.
    if (_depth >= DeepestObjectTree) {
        // Once: every template of a chain too deep would otherwise report
        // it again where it in turn passes the bound.
        if (!_reportedTooDeep)
            context.Error("objects nested deeper than " + std::to_string(DeepestObjectTree) +
                          " levels, counting those of the templates placed");
        _reportedTooDeep = true;
        return nullptr;
    }
    // Gives the level back on each way out, including the return into BuildInstance below.
    struct Deeper {
        std::size_t& depth;
        explicit Deeper(std::size_t& d) : depth(d) { ++depth; }
        ~Deeper() { --depth; }
    } deeper(_depth);
    // Has to come before the key check, whose list for plain objects has no "template".
    if (node.contains("template")) return BuildInstance(node, parent, file);
    RejectUnknownKeys(node, {"name", "id", "active", "position", "rotation", "scale", "components", "children"},
                      "an object", context);

    // A name that is not a string is left for ApplyHeader to read and report; the object is
    // created as "Object" meanwhile.
    std::string name = "Object";
    if (const auto given = node.find("name"); given != node.end() && given->is_string())
        name = given->get<std::string>();
    // Created before its components and children, which need it to attach to.
    SceneObject& object = _runtime.CreateObject(std::move(name), parent);
    ApplyHeader(node, object, file);
    RegisterId(node, object, file);

    BuildComponents(node, object, file, false);
    BuildChildren(node, object, file);
    return &object;
}

// `onInstance` says the object came from a template, so an entry may mean a component it already
// has.
void TreeBuilder::BuildComponents(const nlohmann::json& node, SceneObject& object, File& file, bool onInstance) {
    const auto components = node.find("components");
    if (components == node.end()) return;
    ReadContext::Step step(file.context, "components");
    if (!components->is_array()) {
        file.context.Expected("a list of components", *components);
        return;
    }
    for (std::size_t i = 0; i < components->size(); ++i) {
        ReadContext::Step element(file.context, i);
        BuildComponent((*components)[i], object, file, onInstance);
    }
}

void TreeBuilder::BuildChildren(const nlohmann::json& node, SceneObject& object, File& file) {
    const auto children = node.find("children");
    if (children == node.end()) return;
    ReadContext::Step step(file.context, "children");
    if (!children->is_array()) {
        file.context.Expected("a list of objects", *children);
        return;
    }
    for (std::size_t i = 0; i < children->size(); ++i) {
        ReadContext::Step element(file.context, i);
        // The result is not needed: a built child is already attached through the parent
        // transform, and a refused one is just absent.
        BuildNode((*children)[i], &object.GetTransform(), file);
    }
}

// An object made from a template: the template's tree, with the node's
// name, activation and pose in place of the template root's. Its
// "components" set fields of the root's components of those kinds (or add
// them), its "children" are added under the root.
SceneObject* TreeBuilder::BuildInstance(const nlohmann::json& node, Transform* parent, File& file) {
    ReadContext& context = file.context;
    RejectUnknownKeys(node,
                      {"template", "name", "id", "active", "position", "rotation", "scale", "components", "children"},
                      "an object made from a template", context);
    const Template* inner = nullptr;
    {
        ReadContext::Step step(context, "template");
        inner = Detail::FindTemplateReference(node["template"], context);
        // Compares with the templates now being built, not all those used so far. Placing one
        // template twice side by side is fine; A placing B that places A is refused at the inner
        // A.
        if (inner && std::find(_templateStack.begin(), _templateStack.end(), inner) != _templateStack.end()) {
            context.Error("template \"" + inner->ResourcePath() + "\" contains itself");
            inner = nullptr;
        }
    }
    if (!inner) return nullptr;
    // The template's ids stay apart from this file's and are joined in under the node's id: with
    // the node "room", an inner "crate/lid" becomes "room/crate/lid". If the node has no id, this
    // file cannot name them.
    LocalIds innerIds;
    SceneObject* root = BuildTemplate(*inner, parent, &innerIds);
    if (!root) return nullptr;
    // Must follow BuildTemplate, so that the node's values replace those the template gave its
    // root.
    ApplyHeader(node, *root, file);
    RegisterId(node, *root, file);
    // "crate/lid" names the object or component "lid" inside the instance
    // "crate", so a file can reach into the templates it places.
    if (const auto id = node.find("id"); id != node.end() && id->is_string())
        for (auto& [innerId, object] : innerIds) file.ids.emplace(id->get<std::string>() + "/" + innerId, object);
    BuildComponents(node, *root, file, true);
    BuildChildren(node, *root, file);
    return root;
}

// Serves new objects and instances alike. Each read starts from the object's current value and a
// missing key is skipped, so an instance keeps the template root's value for whatever its node
// leaves out.
void TreeBuilder::ApplyHeader(const nlohmann::json& node, SceneObject& object, File& file) {
    ReadContext& context = file.context;
    if (const auto name = node.find("name"); name != node.end()) {
        ReadContext::Step step(context, "name");
        std::string read = object.Name();
        FieldCodec<std::string>::Read(*name, read, context);
        object.SetName(std::move(read));
    }
    Transform& transform = object.GetTransform();
    if (const auto position = node.find("position"); position != node.end()) {
        ReadContext::Step step(context, "position");
        glm::vec3 read = transform.LocalPosition();
        FieldCodec<glm::vec3>::Read(*position, read, context);
        transform.SetLocalPosition(read);
    }
    if (const auto rotation = node.find("rotation"); rotation != node.end()) {
        ReadContext::Step step(context, "rotation");
        glm::quat read = transform.LocalRotation();
        FieldCodec<glm::quat>::Read(*rotation, read, context);
        transform.SetLocalRotation(read);
    }
    if (const auto scale = node.find("scale"); scale != node.end()) {
        ReadContext::Step step(context, "scale");
        glm::vec3 read = transform.LocalScale();
        FieldCodec<glm::vec3>::Read(*scale, read, context);
        transform.SetLocalScale(read);
    }
    if (const auto active = node.find("active"); active != node.end()) {
        ReadContext::Step step(context, "active");
        bool read = object.ActiveSelf();
        FieldCodec<bool>::Read(*active, read, context);
        object.SetActive(read);
    }
}

// Objects and components share one set of ids per file, so a component cannot reuse its object's
// id. On a repeat the first holder keeps the id and the second is reported.
void TreeBuilder::RegisterId(const nlohmann::json& node, EngineObject& object, File& file) {
    const auto id = node.find("id");
    if (id == node.end()) return;
    ReadContext::Step step(file.context, "id");
    if (!id->is_string() || id->get_ref<const std::string&>().empty()) {
        file.context.Expected("a non-empty string", *id);
        return;
    }
    if (id->get_ref<const std::string&>().find('/') != std::string::npos) {
        file.context.Error("an id may not hold '/', which joins a template instance's id to an id inside it");
        return;
    }
    if (!file.ids.emplace(id->get<std::string>(), &object).second)
        file.context.Error("the id " + id->dump() + " is used twice in this file");
}

// Checks the kind fully before touching the object, so a bad "type" adds no component. The
// component is created here, but its fields are just queued.
void TreeBuilder::BuildComponent(const nlohmann::json& node, SceneObject& object, File& file, bool onInstance) {
    ReadContext& context = file.context;
    if (!node.is_object()) {
        context.Expected("a component {\"type\": kind, \"fields\": {...}}", node);
        return;
    }
    RejectUnknownKeys(node, {"type", "id", "enabled", "fields"}, "a component", context);
    const auto type = node.find("type");
    const TypeInfo* kind = nullptr;
    {
        ReadContext::Step step(context, "type");
        if (type == node.end() || !type->is_string()) {
            context.Expected("the name of a component kind", type == node.end() ? nlohmann::json() : *type);
            return;
        }
        const auto& typeName = type->get_ref<const std::string&>();
        kind = TypeRegistry::Instance().Find(typeName);
        if (!kind) {
            context.Error("unknown component \"" + typeName + "\"");
            return;
        }
        // Transform is registered by name like other kinds may be, so it is caught here before it
        // could be added a second time.
        if (kind->type == typeid(Transform)) {
            context.Error("every object has its transform: give the object \"position\", \"rotation\" and \"scale\"");
            return;
        }
        if (kind->category != TypeCategory::Component) {
            context.Error("\"" + typeName + "\" is " + CategoryName(kind->category) + ", not a component");
            return;
        }
        // RegisterComponent sets this maker for kinds that are neither abstract nor lacking a
        // default constructor; the rest stop here.
        if (!kind->makeComponent) {
            context.Error("\"" + typeName + "\" is abstract: place one of the kinds derived from it");
            return;
        }
    }
    // Matches the exact registered kind, not a derived one, and takes the first. Two entries of
    // one kind on an instance therefore reach the same component, while on a plain object each
    // entry adds another.
    Component* existing = nullptr;
    if (onInstance)
        for (const auto& component : object.Components())
            if (TypeRegistry::Instance().KindOf(*component) == kind) {
                existing = component.get();
                break;
            }
    Component& added = existing ? *existing : object.AddComponent(kind->makeComponent());
    if (const auto enabled = node.find("enabled"); enabled != node.end()) {
        ReadContext::Step step(context, "enabled");
        auto* behaviour = dynamic_cast<Behaviour*>(&added);
        // Starts from true, not from the component's present state. The value is read before the
        // behaviour check, so both problems can be reported.
        bool read = true;
        FieldCodec<bool>::Read(*enabled, read, context);
        if (!behaviour)
            context.Error(kind->name + " is not a behaviour and cannot be disabled");
        else
            behaviour->SetEnabled(read);
    }
    // For a component that came with a template, this gives it a name in the placing file too.
    RegisterId(node, added, file);
    const auto fields = node.find("fields");
    if (fields != node.end() && !fields->is_object()) {
        ReadContext::Step step(context, "fields");
        context.Expected("an object of field values", *fields);
        // The component stays on the object, but is not queued, so its fields are neither read nor
        // checked.
        return;
    }
    ReadContext::Step step(context, "fields");
    // Points into the JSON document, which must outlive FillFields. Null marks a component without
    // "fields", queued all the same for its checks. The path is copied because the steps that form
    // it end before the queue is read.
    file.pending.push_back({&added, kind, fields == node.end() ? nullptr : &*fields, context.Path()});
}

// Runs after the whole tree of the file is built, when its ids are complete. Components are filled
// in the order they were queued.
void TreeBuilder::FillFields(File& file) {
    ReadContext& context = file.context;
    context.SetLocals(&file.ids);
    for (const Pending& pending : file.pending) {
        context.SetPath(pending.path);
        // The kind casts from the engine object to its own type before the pointer loses its type;
        // the field code relies on getting exactly that address.
        void* self = pending.kind->self(*pending.component);
        if (pending.fields) {
            pending.kind->ReadFields(*pending.fields, self, context);
        } else {
            // With nothing to read, the kind's rules still run on the values the component already
            // holds.
            pending.kind->CheckFieldRules(self, {}, context);
            pending.kind->Validate(self, context);
        }
    }
    context.SetPath({});
}

}  // namespace Platform
