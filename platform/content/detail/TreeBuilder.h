#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/content/ContentProblem.h"
#include "platform/content/ReadContext.h"

namespace Platform {

class ContentLibrary;
class Runtime;
class SceneObject;
class Template;
class Transform;
class Component;
struct TypeInfo;

// Makes the scene objects of one scene or template file (and of the
// templates it nests), then fills their fields, so that every reference of
// the file can be resolved. Run it inside a Runtime::ConstructionScope.
// Problems are collected; the caller decides whether to keep what was built.
class TreeBuilder {
public:
    TreeBuilder(const ContentLibrary& library, Runtime& runtime, std::vector<ContentProblem>& problems)
        : _library(library), _runtime(runtime), _problems(problems) {}

    // The root objects of a scene document, in file order.
    std::vector<SceneObject*> BuildScene(const nlohmann::json& document, const std::string& file);
    // The root of a template (null when it could not be made), under
    // `parent` with the file's local pose. `ids` receives the ids of the
    // template's file.
    SceneObject* BuildTemplate(const Template& objectTemplate, Transform* parent, LocalIds* ids = nullptr);

private:
    struct Pending {
        Component* component;
        const TypeInfo* kind;
        const nlohmann::json* fields;
        std::string path;
    };
    struct File {
        File(const ContentLibrary& library, const std::string& name, std::vector<ContentProblem>& problems)
            : context(&library, name, problems) {}
        ReadContext context;
        LocalIds ids;
        std::vector<Pending> pending;
    };

    SceneObject* BuildNode(const nlohmann::json& node, Transform* parent, File& file);
    SceneObject* BuildInstance(const nlohmann::json& node, Transform* parent, File& file);
    // On an object made from a template (`onInstance`), a component of a
    // kind the root already carries sets that component's fields instead.
    void BuildComponent(const nlohmann::json& node, SceneObject& object, File& file, bool onInstance);
    void BuildComponents(const nlohmann::json& node, SceneObject& object, File& file, bool onInstance);
    void BuildChildren(const nlohmann::json& node, SceneObject& object, File& file);
    void ApplyHeader(const nlohmann::json& node, SceneObject& object, File& file);
    void RegisterId(const nlohmann::json& node, EngineObject& object, File& file);
    void FillFields(File& file);

    const ContentLibrary& _library;
    Runtime& _runtime;
    std::vector<ContentProblem>& _problems;
    std::vector<const Template*> _templateStack;
    // Objects above the one being built, across the templates placed: each
    // is a level of recursion here and in every later walk of the tree.
    std::size_t _depth = 0;
    bool _reportedTooDeep = false;
};

}  // namespace Platform
