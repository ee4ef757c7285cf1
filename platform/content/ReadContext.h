#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/content/ContentProblem.h"

namespace Platform {

class Asset;
class ContentLibrary;
class EngineObject;
class Template;

// The ids of one scene or template file: objects and components share one
// namespace.
using LocalIds = std::unordered_map<std::string, EngineObject*>;

// What a field reader needs while it turns JSON into values: where it is
// (for messages), where problems go, and how names resolve to assets,
// templates and the objects of the same file.
class ReadContext {
public:
    ReadContext(const ContentLibrary* library, std::string file, std::vector<ContentProblem>& problems)
        : _library(library), _file(std::move(file)), _problems(problems) {}

    // Steps into a member or element for the lifetime of the guard.
    class Step {
    public:
        Step(ReadContext& context, std::string_view key);
        Step(ReadContext& context, std::size_t index);
        Step(const Step&) = delete;
        Step& operator=(const Step&) = delete;
        ~Step() { _context._path.resize(_length); }

    private:
        ReadContext& _context;
        std::size_t _length;
    };

    void Error(std::string message);
    // "expected <what>, found <kind of value>"
    void Expected(std::string_view what, const nlohmann::json& found);
    void FieldError(std::string_view field, std::string message);

    const std::string& File() const { return _file; }
    const std::string& Path() const { return _path; }
    // Moves to a path recorded earlier (fields are read after the whole
    // file's objects exist).
    void SetPath(std::string path) { _path = std::move(path); }
    std::size_t ProblemCount() const { return _problems.size(); }

    const ContentLibrary* Library() const { return _library; }
    Asset* FindAsset(std::string_view path) const;
    Template* FindTemplate(std::string_view path) const;
    bool IsBrokenTemplate(std::string_view path) const;

    // Null in asset files, which cannot reference scene objects.
    const LocalIds* Locals() const { return _locals; }
    void SetLocals(const LocalIds* locals) { _locals = locals; }
    EngineObject* FindLocal(std::string_view id) const;

    static std::string KindOf(const nlohmann::json& value);

private:
    const ContentLibrary* _library;
    std::string _file;
    std::vector<ContentProblem>& _problems;
    std::string _path;
    const LocalIds* _locals = nullptr;
};

}  // namespace Platform
