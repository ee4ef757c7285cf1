/*
 * Builds a JSON Schema document out of the field descriptions in the TypeRegistry. ContentSchema
 * puts the definitions under $defs and then adds the top level for the file kind asked for, which
 * for scenes, templates and assets refers to them by $ref. Definitions walks the registry on each
 * call, so kinds must be registered by then to appear, and FieldsSchema supplies the fields part
 * of each record, component and asset.
 */
#include "tools/content/detail/ContentSchema.h"

#include <stdexcept>
#include <string>

#include "platform/content/TypeRegistry.h"

namespace Platform {

namespace {

using Json = nlohmann::json;

// Every field of the kind, its registered bases' included.
Json FieldsSchema(const TypeInfo& kind) {
    // Base fields are merged into one flat object because additionalProperties: false looks only
    // at the properties beside it: a base's schema joined by allOf would have its fields refused
    // here. The walk goes from the kind up to its root base.
    Json properties = Json::object();
    Json required = Json::array();
    for (const TypeInfo* level = &kind; level; level = level->base)
        for (const FieldInfo& field : level->fields) {
            Json schema = field.access->Schema();
            if (field.FindAttribute("required")) {
                required.push_back(field.name);
                // Replaces whatever type Schema() gave, so a required field accepts nothing but a
                // string.
                schema["type"] = "string";
            }
            if (const FieldAttribute* range = field.FindAttribute("range")) {
                // Either bound may stand alone: a range with just min 0 sets minimum to 0 and
                // leaves the top open.
                if (range->value.contains("min")) schema["minimum"] = range->value["min"];
                if (range->value.contains("max")) schema["maximum"] = range->value["max"];
            }
            if (const FieldAttribute* label = field.FindAttribute("label"); label && label->value.is_string())
                schema["title"] = label->value;
            if (const FieldAttribute* tooltip = field.FindAttribute("tooltip"); tooltip && tooltip->value.is_string())
                schema["description"] = tooltip->value;
            properties[field.name] = std::move(schema);
        }
    Json schema = {{"type", "object"}, {"properties", properties}, {"additionalProperties", false}};
    if (!required.empty()) schema["required"] = std::move(required);
    return schema;
}

// Components and assets without a make function get no definition, so an editor does not offer
// them; records need none. Each name has its category in front, as in record.Foo or asset.Foo, so
// kinds of different categories cannot collide.
Json Definitions() {
    const Json vector3 = {{"type", "array"}, {"items", {{"type", "number"}}}, {"minItems", 3}, {"maxItems", 3}};
    Json definitions = Json::object();
    Json components = Json::array();
    Json assets = Json::array();
    for (const TypeInfo* kind : TypeRegistry::Instance().Types()) {
        if (kind->category == TypeCategory::Record) {
            definitions["record." + kind->name] = FieldsSchema(*kind);
        } else if (kind->category == TypeCategory::Component && kind->makeComponent) {
            // The const on type ties each branch of the anyOf to one kind: a component with type
            // Foo can match only Foo's definition, and so only Foo's fields pass.
            definitions["component." + kind->name] = {{"type", "object"},
                                                      {"properties",
                                                       {{"type", {{"const", kind->name}}},
                                                        {"id", {{"type", "string"}}},
                                                        {"enabled", {{"type", "boolean"}}},
                                                        {"fields", FieldsSchema(*kind)}}},
                                                      {"required", Json::array({"type"})},
                                                      {"additionalProperties", false}};
            components.push_back({{"$ref", "#/$defs/component." + kind->name}});
        } else if (kind->category == TypeCategory::Asset && kind->makeAsset) {
            definitions["asset." + kind->name] = {
                {"type", "object"},
                {"properties",
                 {{"kind", {{"const", kind->name}}}, {"name", {{"type", "string"}}}, {"fields", FieldsSchema(*kind)}}},
                {"required", Json::array({"kind"})},
                {"additionalProperties", false}};
            assets.push_back({{"$ref", "#/$defs/asset." + kind->name}});
        }
    }
    // An object refers to itself through children, so one definition covers any depth. The id
    // pattern wants at least one character and no slash: a1 passes, a/1 and an empty id do not.
    definitions["object"] = {{"type", "object"},
                             {"properties",
                              {{"name", {{"type", "string"}}},
                               {"id", {{"type", "string"}, {"pattern", "^[^/]+$"}}},
                               {"template", {{"type", "string"}}},
                               {"active", {{"type", "boolean"}}},
                               {"position", vector3},
                               {"rotation", vector3},
                               {"scale", vector3},
                               {"components", {{"type", "array"}, {"items", {{"anyOf", components}}}}},
                               {"children", {{"type", "array"}, {"items", {{"$ref", "#/$defs/object"}}}}}}},
                             {"additionalProperties", false}};
    definitions["asset"] = {{"anyOf", assets}};
    return definitions;
}

}  // namespace

Json ContentSchema(std::string_view fileKind) {
    Json schema = {{"$schema", "https://json-schema.org/draft/2020-12/schema"}, {"$defs", Definitions()}};
    if (fileKind == "build") {
        schema["type"] = "object";
        schema["properties"] = {{"scenes", {{"type", "array"}, {"items", {{"type", "string"}}}}}};
        schema["required"] = Json::array({"scenes"});
        schema["additionalProperties"] = false;
    } else if (fileKind == "scene") {
        schema["type"] = "object";
        schema["properties"] = {{"objects", {{"type", "array"}, {"items", {{"$ref", "#/$defs/object"}}}}}};
        schema["required"] = Json::array({"objects"});
        schema["additionalProperties"] = false;
    } else if (fileKind == "template") {
        // A template file is a single object, so the whole document takes the object definition;
        // draft 2020-12 lets $ref stand beside $schema and $defs.
        schema["$ref"] = "#/$defs/object";
    } else if (fileKind == "asset") {
        schema["$ref"] = "#/$defs/asset";
    } else {
        throw std::invalid_argument("no schema for \"" + std::string(fileKind) +
                                    "\" files (build, scene, template or asset)");
    }
    return schema;
}

}  // namespace Platform
