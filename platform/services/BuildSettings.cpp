/*
 * Turns a JSON settings file into a flat map from dotted keys to strings. LoadFile parses the file
 * and hands the document to FromJson, which flattens it recursively; any fault on the way leaves
 * as a BuildSettingsError that starts with the origin. Lookups then go to that map, where a
 * missing key is an empty optional from Find but an exception from Get.
 */
#include "platform/services/BuildSettings.h"

#include <fstream>

#include <nlohmann/json.hpp>

namespace Platform::Services {

namespace {
// The parser quotes the text it stopped in ("last read: '...'"), which may be
// part of a secret such as an unterminated key; only the position and the
// kind of fault are kept.
std::string ParseFault(const nlohmann::json::parse_error& error) {
    std::string text = error.what();
    if (const auto quoted = text.find("; last read: "); quoted != std::string::npos) text.erase(quoted);
    return text;
}

// An empty object adds no key. When two paths give the same key, the later one wins: members are
// visited in name order, so {"a": {"b": "2"}, "a.b": "1"} ends with "a.b" as "1".
void Flatten(const nlohmann::json& object, const std::string& prefix, const std::string& origin,
             std::map<std::string, std::string, std::less<>>& values) {
    for (const auto& [name, value] : object.items()) {
        const std::string key = prefix.empty() ? name : prefix + "." + name;
        if (value.is_object())
            Flatten(value, key, origin, values);
        else if (value.is_string())
            values.insert_or_assign(key, value.get<std::string>());
        else
            throw BuildSettingsError(origin + ": \"" + key + "\" must be a text or an object, not " +
                                     value.type_name());
    }
}
}  // namespace

BuildSettings& BuildSettings::Current() {
    // Created empty on first use. Install assigns into this same object, so a reference to the
    // settings stays valid, but a string reference obtained from Get before that does not.
    static BuildSettings settings;
    return settings;
}

BuildSettings BuildSettings::LoadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) throw BuildSettingsError(path.string() + ": cannot open the build settings file");
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(in);
    } catch (const nlohmann::json::parse_error& error) {
        throw BuildSettingsError(path.string() + ": not valid JSON (" + ParseFault(error) + ")");
    }
    return FromJson(document, path.string());
}

BuildSettings BuildSettings::FromJson(const nlohmann::json& document, const std::string& origin) {
    if (!document.is_object()) throw BuildSettingsError(origin + ": the build settings must be a JSON object");
    BuildSettings settings;
    settings._origin = origin;
    Flatten(document, {}, origin, settings._values);
    return settings;
}

std::optional<std::string> BuildSettings::Find(std::string_view key) const {
    const auto found = _values.find(key);
    if (found == _values.end()) return std::nullopt;
    return found->second;
}

const std::string& BuildSettings::Get(std::string_view key) const {
    const auto found = _values.find(key);
    if (found == _values.end())
        throw BuildSettingsError(_origin + ": the build setting \"" + std::string(key) + "\" is missing");
    return found->second;
}

}  // namespace Platform::Services
