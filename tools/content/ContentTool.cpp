/*
 * Implements a command line that checks a content folder, describes the registered kinds or prints
 * a JSON Schema. RunContentTool parses the arguments into local variables and then hands over to
 * one branch, whose result is the exit code. Descriptions read the global TypeRegistry, so kinds
 * must be registered before the call. Results go to out and complaints to err.
 */
#include "tools/content/ContentTool.h"

#include <algorithm>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "platform/content/ContentLibrary.h"
#include "platform/content/TypeRegistry.h"
#include "platform/runtime/CommandLine.h"
#include "platform/runtime/Installation.h"
#include "platform/ui/StringChecks.h"
#include "tools/content/detail/ContentSchema.h"

namespace Platform {

namespace {

namespace CommandLine = Platform::CommandLine;

// The switch has no default, so a compiler that warns about unhandled enumerators points here when
// a category is added; the last return covers values outside the enum.
const char* CategoryName(TypeCategory category) {
    switch (category) {
        case TypeCategory::Component: return "component";
        case TypeCategory::Asset: return "asset";
        case TypeCategory::Record: return "record";
        case TypeCategory::Builtin: return "built-in";
    }
    return "kind";
}

const char* ArgumentName(ArgumentKind kind) {
    switch (kind) {
        case ArgumentKind::None: return "";
        case ArgumentKind::Int: return "int";
        case ArgumentKind::Float: return "float";
        case ArgumentKind::String: return "string";
        case ArgumentKind::Bool: return "bool";
        case ArgumentKind::Object: return "object";
    }
    return "";
}

// An object argument shows the registered name of its kind instead of the general word from
// ArgumentName. A method Foo reads Foo(int) with an Int argument and Foo() with None.
std::string MethodSignature(const MethodInfo& method) {
    std::string argument = ArgumentName(method.argument);
    if (method.argument == ArgumentKind::Object) argument = TypeRegistry::Instance().NameOf(method.objectKind);
    return method.name + "(" + argument + ")";
}

// Takes fields and methods from this TypeInfo alone, without walking up its bases; base names the
// next kind to look up. The keys base and attributes are left out when there is nothing to put in
// them, so readers of the JSON must treat both as optional.
nlohmann::json DescribeKind(const TypeInfo& kind) {
    nlohmann::json fields = nlohmann::json::array();
    for (const FieldInfo& field : kind.fields) {
        nlohmann::json entry = {{"name", field.name}, {"type", field.access->TypeName()}};
        if (!field.attributes.empty()) {
            entry["attributes"] = nlohmann::json::object();
            for (const FieldAttribute& attribute : field.attributes)
                entry["attributes"][attribute.name] = attribute.value;
        }
        fields.push_back(std::move(entry));
    }
    nlohmann::json methods = nlohmann::json::array();
    for (const MethodInfo& method : kind.methods) methods.push_back(MethodSignature(method));
    nlohmann::json described = {{"name", kind.name},
                                {"category", CategoryName(kind.category)},
                                {"fields", fields},
                                {"methods", methods},
                                {"abstract", kind.IsAbstract()}};
    if (kind.base) described["base"] = kind.base->name;
    return described;
}

void PrintKind(const TypeInfo& kind, std::ostream& out) {
    out << CategoryName(kind.category) << ' ' << kind.name;
    if (kind.base) out << " : " << kind.base->name;
    // Records and built-ins go unmarked here even when IsAbstract holds, whereas DescribeKind
    // reports the bare flag for them too.
    if (kind.IsAbstract() && kind.category != TypeCategory::Record && kind.category != TypeCategory::Builtin)
        out << " (abstract)";
    out << '\n';
    for (const FieldInfo& field : kind.fields) {
        out << "  " << field.name << ": " << field.access->TypeName();
        for (const FieldAttribute& attribute : field.attributes)
            out << "  [" << attribute.name << ' ' << attribute.value.dump() << ']';
        out << '\n';
    }
    for (const MethodInfo& method : kind.methods) out << "  method " << MethodSignature(method) << '\n';
}

// Without names it covers the whole registry, enums included; with names just those kinds, and the
// JSON keeps an empty enums array. The names are all looked up before anything is printed, so an
// unknown one leaves out untouched.
int Describe(const std::vector<std::string>& names, bool asJson, std::ostream& out, std::ostream& err) {
    const TypeRegistry& registry = TypeRegistry::Instance();
    std::vector<const TypeInfo*> kinds;
    if (names.empty()) {
        kinds = registry.Types();
    } else {
        for (const std::string& name : names) {
            const TypeInfo* kind = registry.Find(name);
            if (!kind) {
                err << "no kind named \"" << name << "\" is registered\n";
                return 1;
            }
            kinds.push_back(kind);
        }
    }
    if (asJson) {
        nlohmann::json document = {{"kinds", nlohmann::json::array()}, {"enums", nlohmann::json::array()}};
        for (const TypeInfo* kind : kinds) document["kinds"].push_back(DescribeKind(*kind));
        if (names.empty())
            for (const EnumInfo* info : registry.Enums()) {
                // nlohmann::json sorts object keys, so the values come out by name here, while the
                // text form below keeps the order of info->values.
                nlohmann::json values = nlohmann::json::object();
                for (const auto& [name, value] : info->values) values[name] = value;
                document["enums"].push_back({{"name", info->name}, {"flags", info->flags}, {"values", values}});
            }
        out << document.dump(2) << '\n';
        return 0;
    }
    for (const TypeInfo* kind : kinds) PrintKind(*kind, out);
    if (names.empty())
        for (const EnumInfo* info : registry.Enums()) {
            out << (info->flags ? "flags " : "enum ") << info->name << ':';
            for (const auto& [name, value] : info->values) out << ' ' << name << '=' << value;
            out << '\n';
        }
    return 0;
}

// A problem ends the check with 1 before translations are looked at. Notes go to out and leave the
// result at 0.
int Check(const std::string& directory, std::ostream& out, std::ostream& err) {
    const std::vector<ContentProblem> problems = CheckPlayableContent(directory);
    for (const ContentProblem& problem : problems) err << problem.ToString() << '\n';
    if (!problems.empty()) {
        err << problems.size() << (problems.size() == 1 ? " problem" : " problems") << " in " << directory << '\n';
        return 1;
    }
    // Texts a language lacks are shown in English: said, but no problem.
    for (const ContentProblem& note : MissingTranslations(ContentLibrary(directory)))
        out << "note: " << note.ToString() << '\n';
    out << "content OK: " << directory << '\n';
    return 0;
}

}  // namespace

int RunContentTool(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    CLI::App app("Checks and describes the game's level data", "brezzo-content");
    // Zero subcommands must be allowed for --describe to work alone; a bare call then reaches the
    // help at the end and still counts as a wrong command line.
    app.require_subcommand(0, 1);
    bool describeFlag = false;
    app.add_flag("--describe", describeFlag, "list the registered kinds (as the describe command)");

    std::string directory;
    CLI::App* check = app.add_subcommand("check", "load a content folder and report every problem");
    // NonEmpty refuses an empty DIR, so an empty directory later means that none was given.
    check->add_option("DIR", directory, "the content folder (default: the game's own)")->check(CommandLine::NonEmpty());

    std::vector<std::string> kinds;
    bool asJson = false;
    CLI::App* describe = app.add_subcommand("describe", "list registered kinds, their fields and methods");
    describe->add_option("KIND", kinds, "only these kinds");
    describe->add_flag("--json", asJson, "as a JSON document");

    std::string fileKind = "scene";
    CLI::App* schema = app.add_subcommand("schema", "print a JSON Schema of one kind of content file, for editors");
    schema->add_option("FILE_KIND", fileKind, "build, scene, template or asset")
        ->check(CLI::IsMember({"build", "scene", "template", "asset"}))
        ->capture_default_str();

    app.set_version_flag("--version", std::string("brezzo-content ") + Installation::Version());
    // Help and version requests derive from ParseError in CLI11, so their handlers have to come
    // before the general one.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        out << app.help();
        return 0;
    } catch (const CLI::CallForVersion& version) {
        out << version.what() << '\n';
        return 0;
    } catch (const CLI::ParseError& error) {
        err << error.what() << '\n' << "try brezzo-content --help\n";
        return CommandLine::WrongCommandLine;
    }
    // --describe wins over a check or schema command given with it, and then kinds is empty, so
    // everything is listed.
    if (*describe || describeFlag) return Describe(kinds, asJson, out, err);
    if (*check) {
        // The installed content is looked up only here, so describe, schema and check DIR do not
        // depend on finding it.
        if (directory.empty()) {
            try {
                directory = Installation::Content().string();
            } catch (const Installation::ContentNotFound& error) {
                err << "brezzo-content: " << error.what() << '\n';
                return 1;
            }
        }
        return Check(directory, out, err);
    }
    if (*schema) {
        // ContentSchema throws for unknown file kinds; the IsMember list above keeps them out, so
        // a new kind has to be added in both places.
        out << ContentSchema(fileKind).dump(2) << '\n';
        return 0;
    }
    out << app.help();
    return CommandLine::WrongCommandLine;
}

}  // namespace Platform
