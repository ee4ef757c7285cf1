/*
 * Loads a content folder into memory and builds scenes from it on request. The constructor reads
 * scenes, build order, templates and assets in that order and then checks the assets' keys,
 * gathering faults in one problem list instead of stopping at the first. Lookups afterwards return
 * pointers into maps the library owns. BuildScene and Check both run the parsed documents through
 * a TreeBuilder inside a construction scope; BuildScene throws what it finds, while Check returns
 * it together with the problems from opening.
 */
#include "platform/content/ContentLibrary.h"

#include <algorithm>
#include <map>

#include "platform/content/ReadContext.h"
#include "platform/content/TypeRegistry.h"
#include "platform/content/detail/FileNames.h"
#include "platform/content/detail/JsonText.h"
#include "platform/content/detail/TreeBuilder.h"
#include "platform/runtime/RegularFile.h"
#include "platform/runtime/Runtime.h"

namespace Platform {

namespace {

// "Cref/Money.json" below `folder`, sorted, with '/' on every system.
std::vector<std::string> JsonFilesBelow(const std::filesystem::path& folder) {
    // A missing folder gives an empty list and no problem, so a content folder may do without any
    // of its subfolders. The error codes keep the walk from throwing; a failure midway ends it
    // with the files found so far.
    std::vector<std::string> files;
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) return files;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
        // Whatever bears a content file's name is one: a folder or a FIFO
        // there is then reported once, as what it is, where it is, rather
        // than missed by every reference to it.
        if (it->path().extension() == ".json") files.push_back(it->path().lexically_relative(folder).generic_string());
    // Directory order is unspecified; sorting makes the order of loading, and so of the reported
    // problems, the same everywhere.
    std::sort(files.begin(), files.end());
    return files;
}

// Expects a name ending in ".json", as JsonFilesBelow returns: "Cref/Money.json" becomes
// "Cref/Money".
std::string WithoutExtension(const std::string& file) { return file.substr(0, file.size() - 5); }

std::string StemOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Lets callers write "/Cref/Money/" for "Cref/Money". The result is a view into the caller's text
// and lives no longer than that.
std::string_view Trimmed(std::string_view path) {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    while (!path.empty() && path.back() == '/') path.remove_suffix(1);
    return path;
}

}  // namespace

// `file` is both the path below `directory` and the name under which problems are reported. A
// failure to read and a failure to parse each add one problem and return null, so callers need
// only skip the file.
std::unique_ptr<nlohmann::json> ReadContentFile(const std::filesystem::path& directory, const std::string& file,
                                                std::vector<ContentProblem>& problems) {
    std::vector<std::uint8_t> bytes;
    try {
        bytes = ReadRegularFile(directory / file, LargestContentFile);
    } catch (const std::exception& error) {
        problems.push_back({file, "", std::string("cannot be read: ") + error.what()});
        return nullptr;
    }
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    auto parsed = ParseJsonText(text, DeepestContentNesting);
    if (auto* error = std::get_if<JsonTextError>(&parsed)) {
        problems.push_back({file, "line " + std::to_string(error->line) + ", column " + std::to_string(error->column),
                            error->message});
        return nullptr;
    }
    return std::make_unique<nlohmann::json>(std::move(std::get<nlohmann::json>(parsed)));
}

ContentLibrary::ContentLibrary(std::filesystem::path directory) : _directory(std::move(directory)) {
    std::error_code error;
    if (!std::filesystem::is_directory(_directory, error)) {
        // Stopping here leaves this one problem, without a further one about the missing
        // build.json.
        _problems.push_back({"", "", "no content folder at " + _directory.string()});
        return;
    }
    // Only files that parse are stored. Whether a document really describes a scene is found out
    // when it is built.
    for (const std::string& file : JsonFilesBelow(_directory / "scenes"))
        if (auto document = ReadContentFile(_directory, "scenes/" + file, _problems))
            _scenes.emplace(WithoutExtension(file), std::move(*document));
    // The build order looks its names up in `_scenes`, so the scenes must be read first. CheckKeys
    // comes last because it needs the assets with their fields filled in.
    ReadBuildOrder();
    ReadTemplates();
    ReadAssets();
    CheckKeys();
}

ContentLibrary::~ContentLibrary() = default;

void ContentLibrary::ReadBuildOrder() {
    std::error_code error;
    // Checked apart from reading so that a missing build order gets a message of its own.
    if (!std::filesystem::exists(_directory / "build.json", error)) {
        _problems.push_back({"build.json", "", "missing: the content folder needs a build order"});
        return;
    }
    const auto document = ReadContentFile(_directory, "build.json", _problems);
    if (!document) return;
    ReadContext context(this, "build.json", _problems);
    if (!document->is_object()) {
        context.Expected("{\"scenes\": [names]}", *document);
        return;
    }
    // Unknown members are reported, but the scene list is still read, so one pass shows both kinds
    // of fault.
    for (const auto& [key, value] : document->items())
        if (key != "scenes") {
            ReadContext::Step step(context, key);
            context.Error("unknown member \"" + key + "\" of the build order (known: scenes)");
        }
    ReadContext::Step step(context, "scenes");
    const auto scenes = document->find("scenes");
    if (scenes == document->end() || !scenes->is_array()) {
        context.Expected("a list of scene names", scenes == document->end() ? nlohmann::json() : *scenes);
        return;
    }
    // Set only once a list has been read; a missing or malformed build.json leaves it false and is
    // not reported a second time as empty.
    _buildOrderIsEmpty = scenes->empty();
    for (std::size_t i = 0; i < scenes->size(); ++i) {
        ReadContext::Step element(context, i);
        const auto& name = (*scenes)[i];
        if (!name.is_string()) {
            // A faulty entry does not end the loop, so every bad name in the list is reported.
            context.Expected("a scene name", name);
        } else if (!_scenes.contains(name.get<std::string>())) {
            std::error_code missing;
            if (std::filesystem::exists(_directory / "scenes" / (name.get<std::string>() + ".json"), missing))
                continue;  // present but unreadable: reported with its own file
            context.Error("no scene " + name.dump() + " (expected scenes/" + name.get<std::string>() + ".json)");
        }
        // A name without a scene file still enters the order after its problem is reported, while
        // one whose file exists but did not load was skipped by the `continue` above. Repeated
        // names are kept.
        if (name.is_string()) _buildOrder.push_back(name.get<std::string>());
    }
}

void ContentLibrary::ReadTemplates() {
    for (const std::string& file : JsonFilesBelow(_directory / "templates")) {
        const std::string path = WithoutExtension(file);
        auto document = ReadContentFile(_directory, "templates/" + file, _problems);
        if (!document) {
            // Remembering the path lets IsBrokenTemplate tell a template that failed to load from
            // one that does not exist.
            _brokenTemplates.insert(path);
            continue;
        }
        auto objectTemplate = std::make_unique<Template>(*this, "templates/" + file, std::move(*document));
        // The name is the last part of the path and may repeat between folders; the full path is
        // the key.
        objectTemplate->SetName(StemOf(path));
        objectTemplate->SetResourcePath(path);
        _templates.emplace(path, std::move(objectTemplate));
    }
}

void ContentLibrary::ReadAssets() {
    // Every asset exists before any is filled in, so assets may reference
    // each other in any order.
    struct Pending {
        // Not owned: `_assets` holds the object, whose address stays the same when its unique_ptr
        // is moved into the map.
        Asset* asset;
        const TypeInfo* kind;
        std::string file;
        nlohmann::json fields;
    };
    std::vector<Pending> pending;
    const TypeRegistry& registry = TypeRegistry::Instance();
    // First pass: create and register. A file that is unreadable, is not an object or has no
    // usable kind is skipped, so its path finds no asset; faults in its other members are reported
    // and the asset is still made.
    for (const std::string& file : JsonFilesBelow(_directory / "assets")) {
        const std::string name = "assets/" + file;
        auto document = ReadContentFile(_directory, name, _problems);
        if (!document) continue;
        ReadContext context(this, name, _problems);
        if (!document->is_object()) {
            context.Expected("an asset {\"kind\": name, \"fields\": {...}}", *document);
            continue;
        }
        for (const auto& [key, value] : document->items())
            if (key != "kind" && key != "name" && key != "fields") {
                ReadContext::Step step(context, key);
                context.Error("unknown member \"" + key + "\" of an asset (known: kind, name, fields)");
            }
        const auto kindName = document->find("kind");
        const TypeInfo* kind = nullptr;
        {
            ReadContext::Step step(context, "kind");
            if (kindName == document->end() || !kindName->is_string()) {
                context.Expected("the name of an asset kind",
                                 kindName == document->end() ? nlohmann::json() : *kindName);
                continue;
            }
            kind = registry.Find(kindName->get<std::string>());
            // Covers two faults, told apart in the message: a name the registry does not know, and
            // a known type of another category.
            if (!kind || kind->category != TypeCategory::Asset) {
                context.Error(std::string(kind ? "not an asset kind: " : "unknown asset kind ") + kindName->dump());
                continue;
            }
            if (!kind->makeAsset) {
                context.Error(kindName->dump() + " is abstract: use one of the kinds derived from it");
                continue;
            }
        }
        const std::string path = WithoutExtension(file);
        auto asset = kind->makeAsset();
        asset->SetName(StemOf(path));
        // The file's stem, set above, stays the name when this member is absent or not a string.
        if (const auto given = document->find("name"); given != document->end()) {
            ReadContext::Step step(context, "name");
            if (given->is_string())
                asset->SetName(given->get<std::string>());
            else
                context.Expected("a string", *given);
        }
        asset->SetResourcePath(path);
        // With the fields missing or malformed, the asset is still filled from an empty object, so
        // references to it are not reported as broken too.
        nlohmann::json fields = nlohmann::json::object();
        if (const auto given = document->find("fields"); given != document->end()) {
            if (given->is_object()) {
                fields = std::move(*given);
            } else {
                ReadContext::Step step(context, "fields");
                context.Expected("an object of field values", *given);
            }
        }
        // The raw pointer must be taken before the next line moves the asset away.
        pending.push_back({asset.get(), kind, name, std::move(fields)});
        _assets.emplace(path, std::move(asset));
    }
    // Second pass: every asset that could be made is now registered, so a field may refer to one
    // whose file sorts later, or two assets to each other.
    for (Pending& entry : pending) {
        ReadContext context(this, entry.file, _problems);
        ReadContext::Step step(context, "fields");
        entry.kind->ReadFields(entry.fields, entry.kind->self(*entry.asset), context);
    }
}

// Keys that name save files: unique within their scope and harmless as a
// file name.
void ContentLibrary::CheckKeys() {
    const TypeRegistry& registry = TypeRegistry::Instance();
    // Maps a scope and key value to the file that used it first.
    std::map<std::pair<std::string, std::string>, std::string> owners;
    for (const auto& [path, asset] : _assets) {
        const TypeInfo* kind = registry.KindOf(*asset);
        const std::string file = "assets/" + path + ".json";
        void* self = kind->self(*asset);
        // Walks from the asset's own kind up through its bases, since each level lists only its
        // own fields. `self` has to move along with `level`, because the accessors of a level
        // expect a pointer to that level's part of the object.
        for (const TypeInfo* level = kind; level; level = level->base) {
            for (const FieldInfo& field : level->fields) {
                const std::string* value = field.access->StringValue(self);
                if (!value) continue;
                const std::string where = "/fields/" + field.name;
                if (field.FindAttribute("safeFileName") && !IsSafeFileName(*value))
                    _problems.push_back({file, where,
                                         field.name + " " + nlohmann::json(*value).dump() +
                                             " could name a file outside its folder: it must not be empty, "
                                             "\".\" or hold \"..\", a path separator, a colon or a control character"});
                if (const FieldAttribute* unique = field.FindAttribute("uniqueKey")) {
                    // Attributes without a string value all share one scope, even across different
                    // kinds; a string value sets up a separate one.
                    const std::string scope = unique->value.is_string() ? unique->value.get<std::string>() : "";
                    // emplace keeps the existing entry, so the first file in path order remains
                    // the owner. If A, B and C share a key, B and C are each reported against A.
                    const auto [owner, added] = owners.emplace(std::make_pair(scope, *value), file);
                    if (!added)
                        _problems.push_back({file, where,
                                             field.name + " " + nlohmann::json(*value).dump() + " is also the " +
                                                 field.name + " of " + owner->second + "; each must be unique"});
                }
            }
            // Leaves before `toBase` is used on a level that has no base to convert to.
            if (!level->base) break;
            self = level->toBase(self);
        }
    }
}

// The name must match exactly; unlike asset and template paths, it is not trimmed of slashes.
bool ContentLibrary::HasScene(std::string_view name) const { return _scenes.find(name) != _scenes.end(); }

const nlohmann::json* ContentLibrary::SceneDocument(std::string_view name) const {
    const auto found = _scenes.find(name);
    return found == _scenes.end() ? nullptr : &found->second;
}

// Returns null for an unknown path. The library keeps ownership, so the pointer must not outlive
// it.
Asset* ContentLibrary::FindAsset(std::string_view path) const {
    const auto found = _assets.find(Trimmed(path));
    return found == _assets.end() ? nullptr : found->second.get();
}

Template* ContentLibrary::FindTemplate(std::string_view path) const {
    const auto found = _templates.find(Trimmed(path));
    return found == _templates.end() ? nullptr : found->second.get();
}

bool ContentLibrary::IsBrokenTemplate(std::string_view path) const {
    return _brokenTemplates.find(Trimmed(path)) != _brokenTemplates.end();
}

std::vector<Asset*> ContentLibrary::AssetsUnder(std::string_view path) const {
    const std::string_view prefix = Trimmed(path);
    std::vector<Asset*> found;
    for (const auto& [assetPath, asset] : _assets) {
        // The slash after the prefix keeps the match to whole folder names: "Cref" takes in "Cref"
        // and "Cref/Money" but not "CrefOld/Money". The size is compared first so that the index
        // stays inside the path.
        const bool under = prefix.empty() || assetPath == prefix ||
                           (assetPath.size() > prefix.size() && assetPath.compare(0, prefix.size(), prefix) == 0 &&
                            assetPath[prefix.size()] == '/');
        if (under) found.push_back(asset.get());
    }
    return found;
}

std::vector<Template*> ContentLibrary::Templates() const {
    std::vector<Template*> found;
    for (const auto& [path, objectTemplate] : _templates) found.push_back(objectTemplate.get());
    return found;
}

// Reports only the faults met while building this scene; those found on opening stay in
// Problems().
void ContentLibrary::BuildScene(std::string_view name, Runtime& runtime) const {
    const nlohmann::json* document = SceneDocument(name);
    if (!document)
        throw ContentError({{"scenes/" + std::string(name) + ".json", "", "no such scene in " + _directory.string()}});
    std::vector<ContentProblem> problems;
    {
        // The inner block ends the scope before anything is thrown. The roots of a faulty scene
        // must be destroyed inside it, while their construction is still held open.
        Runtime::ConstructionScope scope(runtime);
        TreeBuilder builder(*this, runtime, problems);
        const std::vector<SceneObject*> roots = builder.BuildScene(*document, "scenes/" + std::string(name) + ".json");
        // Nothing half-built is woken: broken content leaves no objects.
        if (!problems.empty())
            for (SceneObject* root : roots) runtime.DestroyImmediate(*root);
    }
    if (!problems.empty()) throw ContentError(std::move(problems));
}

// Each loader copies its scene name but keeps a plain pointer to the library, and the scene
// document is looked up only when the scene loads.
void ContentLibrary::AddScenesToBuild(Runtime& runtime) const {
    for (const std::string& name : _buildOrder)
        runtime.AddSceneToBuild(name, [this, name](Runtime& target, Scene&) { BuildScene(name, target); });
}

std::vector<ContentProblem> ContentLibrary::Check(Runtime& runtime) const {
    // Starts from a copy, so the library stays unchanged and Check can be run again with the same
    // result for the opening problems.
    std::vector<ContentProblem> problems = _problems;
    {
        Runtime::ConstructionScope scope(runtime);
        TreeBuilder builder(*this, runtime, problems);
        // Each scene's objects are destroyed before the next scene is built, so scenes do not pile
        // up in the runtime.
        for (const auto& [name, document] : _scenes)
            for (SceneObject* root : builder.BuildScene(document, "scenes/" + name + ".json"))
                runtime.DestroyImmediate(*root);
        // BuildTemplate can return null, which leaves nothing to destroy. Templates that failed to
        // load are not in this map and appear only with their reading problem.
        for (const auto& [path, objectTemplate] : _templates)
            if (SceneObject* root = builder.BuildTemplate(*objectTemplate, nullptr)) runtime.DestroyImmediate(*root);
    }
    // The validators run after the throwaway objects are gone and add to the same list, so their
    // problems are also freed of repeats below.
    for (const auto& [name, validator] : TypeRegistry::Instance().ContentValidators()) validator(*this, problems);
    // A template nested in many places reports its faults once.
    std::vector<ContentProblem> unique;
    // Compares each problem with those already kept, so the first occurrence stays and the order
    // is preserved. The time grows with the square of the count.
    for (ContentProblem& problem : problems)
        if (std::find(unique.begin(), unique.end(), problem) == unique.end()) unique.push_back(std::move(problem));
    return unique;
}

namespace {
std::vector<ContentProblem> CheckLibrary(const ContentLibrary& library) {
    // Uses the runtime that is already there, if any; otherwise the local one lasts just for this
    // check.
    if (Runtime::Exists()) return library.Check(Runtime::Current());
    Runtime runtime;
    return library.Check(runtime);
}
}  // namespace

std::vector<ContentProblem> CheckContent(const std::filesystem::path& directory) {
    return CheckLibrary(ContentLibrary(directory));
}

std::vector<ContentProblem> CheckPlayableContent(const std::filesystem::path& directory) {
    // One library serves both the check and the build order question, so the folder is read once.
    const ContentLibrary library(directory);
    std::vector<ContentProblem> problems = CheckLibrary(library);
    // Adds to the general check only the case of a list that was read and holds nothing; a missing
    // or malformed build.json is already among the problems.
    if (library.BuildOrderIsEmpty())
        problems.push_back({"build.json", "/scenes", "the build order is empty: the game starts with its first scene"});
    return problems;
}

}  // namespace Platform
