#pragma once

#include <string>
#include <typeindex>

#include <nlohmann/json.hpp>

#include "platform/content/Asset.h"

namespace Platform {

class ContentLibrary;
struct TypeInfo;

// An object template: a tree of scene objects kept as data and cloned on
// demand (Platform::Instantiate). Its resource path is below the templates
// folder ("levels/Level1").
class Template final : public Asset {
public:
    Template(const ContentLibrary& library, std::string file, nlohmann::json root);

    const nlohmann::json& Root() const { return _root; }
    // The file, relative to the content folder ("templates/levels/Level1.json").
    const std::string& File() const { return _file; }
    const ContentLibrary& Library() const { return _library; }

    // Whether the root object carries a component of this registered kind
    // or of one derived from it.
    bool RootHas(const TypeInfo& kind) const;

private:
    const ContentLibrary& _library;
    std::string _file;
    nlohmann::json _root;
};

// A reference to a template whose root carries a T; the content check
// reports a template that does not.
template <class T>
class TemplateRef {
public:
    TemplateRef() = default;
    TemplateRef(std::nullptr_t) {}
    explicit TemplateRef(Template* objectTemplate) : _template(objectTemplate) {}

    Template* Get() const { return _template.Get(); }
    Template& operator*() const { return *_template; }
    Template* operator->() const { return _template.Get(); }
    explicit operator bool() const { return static_cast<bool>(_template); }
    bool operator==(const TemplateRef& other) const { return _template == other._template; }

private:
    Handle<Template> _template;
};

}  // namespace Platform
