#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/content/Asset.h"
#include "platform/content/ContentProblem.h"
#include "platform/content/Template.h"

namespace Platform {

class Runtime;

// One content folder, read once: the build order (build.json), the scenes
// (scenes/*.json), the object templates (templates/...) and the data assets
// (assets/...), the last two by their path below their folder without
// ".json". Assets are made and filled when the library opens and then
// shared by every scene and clone; nothing here is copied per scene.
// content/README.md documents the files.
class ContentLibrary {
public:
    // Reads everything below `directory`; problems are collected, not thrown.
    explicit ContentLibrary(std::filesystem::path directory);
    ContentLibrary(const ContentLibrary&) = delete;
    ContentLibrary& operator=(const ContentLibrary&) = delete;
    ~ContentLibrary();

    const std::filesystem::path& Directory() const { return _directory; }
    // What opening found (malformed files, unknown kinds and fields, bad
    // references between assets, repeated keys). Scenes and templates are
    // checked by Check.
    const std::vector<ContentProblem>& Problems() const { return _problems; }

    // Scene names ("Logo"), in build order.
    const std::vector<std::string>& BuildOrder() const { return _buildOrder; }
    // build.json was read and lists no scene at all.
    bool BuildOrderIsEmpty() const { return _buildOrderIsEmpty; }
    bool HasScene(std::string_view name) const;

    Asset* FindAsset(std::string_view path) const;
    Template* FindTemplate(std::string_view path) const;
    // A template whose file is there but could not be read: its problem is
    // reported with the file, and references to it add none.
    bool IsBrokenTemplate(std::string_view path) const;
    template <class T>
    T* Load(std::string_view path) const {
        return dynamic_cast<T*>(FindAsset(path));
    }
    // Every asset of kind T (or derived from it) at `path` or below it, in
    // path order; the empty path lists them all.
    template <class T>
    std::vector<T*> LoadAll(std::string_view path) const {
        std::vector<T*> found;
        for (Asset* asset : AssetsUnder(path))
            if (T* match = dynamic_cast<T*>(asset)) found.push_back(match);
        return found;
    }
    std::vector<Asset*> AssetsUnder(std::string_view path) const;
    std::vector<Template*> Templates() const;

    // Builds content/scenes/<name>.json into the runtime's active scene.
    // Broken content builds nothing and throws ContentError.
    void BuildScene(std::string_view name, Runtime& runtime) const;
    // Adds every scene of the build order to the runtime's build, in order.
    // The library must outlive the runtime's scene loads.
    void AddScenesToBuild(Runtime& runtime) const;

    // Everything the library holds, loaded as the game would load it but
    // into throwaway objects whose hooks never run: the problems of opening,
    // of every scene and template, and of the registry's content validators.
    std::vector<ContentProblem> Check(Runtime& runtime) const;

    // The parsed file, for the builders.
    const nlohmann::json* SceneDocument(std::string_view name) const;

private:
    void ReadBuildOrder();
    void ReadTemplates();
    void ReadAssets();
    void CheckKeys();

    std::filesystem::path _directory;
    std::vector<ContentProblem> _problems;
    std::vector<std::string> _buildOrder;
    bool _buildOrderIsEmpty = false;
    std::map<std::string, nlohmann::json, std::less<>> _scenes;
    std::map<std::string, std::unique_ptr<Template>, std::less<>> _templates;
    std::set<std::string, std::less<>> _brokenTemplates;
    std::map<std::string, std::unique_ptr<Asset>, std::less<>> _assets;
};

// A content file is a few kilobytes; one this large is a mistake, refused
// before it is read.
constexpr std::uintmax_t LargestContentFile = std::uintmax_t{16} << 20;
// The game's files nest a dozen levels; far deeper ones are refused rather
// than walked (every walk over a document recurses).
constexpr std::size_t DeepestContentNesting = 128;

// Reads a JSON file of the content folder, reporting a missing, unreadable,
// too large, too deeply nested or malformed file (with line and column) as a
// problem; null then. Comments are allowed.
std::unique_ptr<nlohmann::json> ReadContentFile(const std::filesystem::path& directory, const std::string& file,
                                                std::vector<ContentProblem>& problems);

// Opens `directory` and checks its files. Needs no runtime (it makes a
// throwaway one when none exists).
std::vector<ContentProblem> CheckContent(const std::filesystem::path& directory);

// CheckContent, and what a game needs to start: a first scene in the build
// order. The game runs this before its first scene and refuses to start
// when anything comes back; the content tool's check runs the same.
std::vector<ContentProblem> CheckPlayableContent(const std::filesystem::path& directory);

}  // namespace Platform
