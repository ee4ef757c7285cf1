/*
 * Tracks where a reader stands inside a JSON document, as a JSON pointer, and records problems at
 * that place. Step guards append one segment and cut it off again on destruction, so they must end
 * in the reverse order of their creation, as nested scopes do. Error stamps the current file and
 * path on a message; Expected and FieldError both end in it. The lookups answer null or false when
 * no library or no local ids are set.
 */
#include "platform/content/ReadContext.h"

#include "platform/content/ContentLibrary.h"

namespace Platform {

namespace {
// JSON pointer escaping, so that every reported path can be followed.
void AppendEscaped(std::string& path, std::string_view key) {
    // The key "a/b~c" is appended as "/a~1b~0c", so a slash inside a key cannot pass for a level
    // of nesting.
    path += '/';
    for (const char c : key) {
        if (c == '~')
            path += "~0";
        else if (c == '/')
            path += "~1";
        else
            path += c;
    }
}
}  // namespace

// The length is taken before the segment is appended, so the destructor's resize restores the path
// as it was.
ReadContext::Step::Step(ReadContext& context, std::string_view key) : _context(context), _length(context._path.size()) {
    AppendEscaped(context._path, key);
}

ReadContext::Step::Step(ReadContext& context, std::size_t index) : _context(context), _length(context._path.size()) {
    context._path += '/';
    context._path += std::to_string(index);
}

void ReadContext::Error(std::string message) {
    _problems.push_back({_file, _path.empty() ? std::string("/") : _path, std::move(message)});
}

void ReadContext::Expected(std::string_view what, const nlohmann::json& found) {
    Error("expected " + std::string(what) + ", found " + KindOf(found));
}

void ReadContext::FieldError(std::string_view field, std::string message) {
    // The guard must outlive the call to Error, which copies the path while the field's segment is
    // still on it.
    Step step(*this, field);
    Error(std::move(message));
}

Asset* ReadContext::FindAsset(std::string_view path) const { return _library ? _library->FindAsset(path) : nullptr; }

Template* ReadContext::FindTemplate(std::string_view path) const {
    return _library ? _library->FindTemplate(path) : nullptr;
}

bool ReadContext::IsBrokenTemplate(std::string_view path) const { return _library && _library->IsBrokenTemplate(path); }

EngineObject* ReadContext::FindLocal(std::string_view id) const {
    if (!_locals) return nullptr;
    const auto found = _locals->find(std::string(id));
    return found == _locals->end() ? nullptr : found->second;
}

std::string ReadContext::KindOf(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::null: return "null";
        case nlohmann::json::value_t::boolean: return value.get<bool>() ? "true" : "false";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned: return "the integer " + value.dump();
        case nlohmann::json::value_t::number_float: return "the number " + value.dump();
        case nlohmann::json::value_t::string: return "the string " + value.dump();
        case nlohmann::json::value_t::array: return "a list of " + std::to_string(value.size());
        case nlohmann::json::value_t::object: return "an object";
        default: return "an unsupported value";
    }
}

}  // namespace Platform
