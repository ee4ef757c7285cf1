#pragma once

#include <string>
#include <utility>

#include <nlohmann/json.hpp>

namespace Platform {

// Metadata attached to a field registration: shown by `brezzo-content
// describe` and `schema` for editors and tools, and read by the loader and
// the content check for the kinds it knows ("required", "range",
// "uniqueKey", "safeFileName").
struct FieldAttribute {
    std::string name;
    nlohmann::json value;

    // The label an inspector shows instead of the field's name.
    static FieldAttribute Label(std::string text) { return {"label", std::move(text)}; }
    static FieldAttribute Tooltip(std::string text) { return {"tooltip", std::move(text)}; }
    // Shown only while the named sibling field holds `equals`.
    static FieldAttribute DrawIf(std::string field, nlohmann::json equals) {
        return {"drawIf", {{"field", std::move(field)}, {"equals", std::move(equals)}}};
    }
    // No two assets of the whole content set may hold the same value in a
    // field carrying this attribute with the same scope.
    static FieldAttribute UniqueKey(std::string scope) { return {"uniqueKey", std::move(scope)}; }
    // The (string) value names a file inside one folder: not empty, no path
    // separator, no "..", no drive colon, no control character.
    static FieldAttribute SafeFileName() { return {"safeFileName", true}; }
    // A reference the level data must set: every object of the kind names
    // something there (a reference that names nothing it can find is
    // reported once, where it is read).
    static FieldAttribute Required() { return {"required", true}; }
    // A number that must lie within [low, high] (a scale, a speed, a
    // duration, a count, a size): the check names the file, the path and
    // the range.
    // `unit` ("seconds") follows the numbers in the message.
    static FieldAttribute Range(double low, double high, std::string unit = {}) {
        return {"range", {{"min", low}, {"max", high}, {"unit", std::move(unit)}}};
    }
    static FieldAttribute AtLeast(double low, std::string unit = {}) {
        return {"range", {{"min", low}, {"unit", std::move(unit)}}};
    }
    static FieldAttribute Custom(std::string name, nlohmann::json value) { return {std::move(name), std::move(value)}; }
};

}  // namespace Platform
