#pragma once

#include <filesystem>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The folders of layers.txt and what each may include.
class LayerOrder {
public:
    // One folder a word, one rank a line, bottom first; '#' starts a comment.
    // A folder named twice, or inside another listed folder, is a
    // std::invalid_argument naming it and its line.
    static LayerOrder Read(std::istream& table);

    // The listed folder that holds `path` (relative to the repository root),
    // or nothing when none does.
    std::optional<std::string> FolderOf(std::string_view path) const;
    int RankOf(const std::string& folder) const;
    // True for a path under a top-level folder the table orders (platform/,
    // game/ ...): such a file must lie in a listed folder.
    bool Covers(std::string_view path) const;

private:
    std::vector<std::pair<std::string, int>> _folders;
};

// One include that the order forbids.
struct ForbiddenInclude {
    std::string file;
    int line = 0;
    std::string included;
    std::string why;
};

// The include lines of one source file (its text) that the order forbids:
// a header of a higher rank, a detail/ header from outside the folder that
// holds that detail/ (even from a sibling folder of the same rank), or one
// in no listed folder. Includes outside the ordered folders (the standard
// library, packages) are not its business.
std::vector<ForbiddenInclude> CheckIncludes(const LayerOrder& order, const std::string& file, std::string_view text);

// Every .h and .cpp under the ordered folders of `root`, checked; a file in
// a folder the table does not list is reported too.
std::vector<ForbiddenInclude> CheckTree(const LayerOrder& order, const std::filesystem::path& root);
