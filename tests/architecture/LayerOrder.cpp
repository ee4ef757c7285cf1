/*
 * Judges the includes of a source tree against a ranked table of folders. Read turns the table
 * into folder and rank pairs that do not overlap; FolderOf, RankOf and Covers answer questions
 * from them. CheckIncludes puts each quoted include of one text through those questions, and
 * CheckTree feeds it the source files found under a root and sorts what comes back. Paths are
 * compared as text with forward slashes, so they have to be relative to the root.
 */
#include "tests/architecture/LayerOrder.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <tuple>

namespace {

// True only for something inside the folder, not for the folder itself. The size test keeps the
// index in range, and the slash test stops "base/middle/A.h" from counting as under "base/mid".
bool IsUnder(std::string_view path, std::string_view folder) {
    return path.size() > folder.size() && path.starts_with(folder) && path[folder.size()] == '/';
}

std::string_view TopOf(std::string_view path) { return path.substr(0, path.find('/')); }

// The folder whose detail/ holds `path`, or nothing for a header in no
// detail/. The folder may sit below a listed one (app/window inside app):
// its internals are still its own.
std::string DetailOwnerOf(std::string_view path) {
    // The first detail/ decides, so for "a/detail/b/detail/C.h" the owner is "a".
    const std::size_t detail = path.find("/detail/");
    return detail == std::string_view::npos ? std::string() : std::string(path.substr(0, detail));
}

}  // namespace

// Ranks count up from 0 on each line that names a folder. Lines that are blank or hold only a
// comment take no rank but still count in the line number of an error message.
LayerOrder LayerOrder::Read(std::istream& table) {
    LayerOrder order;
    std::string text;
    int rank = 0;
    for (int lineNumber = 1; std::getline(table, text); ++lineNumber) {
        text = text.substr(0, text.find('#'));
        std::istringstream words(text);
        bool any = false;
        for (std::string folder; words >> folder;) {
            // Looks both ways, so a parent listed after its child is refused too. As no two listed
            // folders overlap, a path lies in at most one of them, and FolderOf can return its
            // first match.
            for (const auto& [listed, listedRank] : order._folders)
                if (listed == folder || IsUnder(folder, listed) || IsUnder(listed, folder))
                    throw std::invalid_argument("line " + std::to_string(lineNumber) + ": \"" + folder +
                                                "\" overlaps \"" + listed + "\", listed before");
            order._folders.emplace_back(folder, rank);
            any = true;
        }
        if (any) ++rank;
    }
    return order;
}

std::optional<std::string> LayerOrder::FolderOf(std::string_view path) const {
    for (const auto& [folder, rank] : _folders)
        if (IsUnder(path, folder)) return folder;
    return std::nullopt;
}

int LayerOrder::RankOf(const std::string& folder) const {
    for (const auto& [listed, rank] : _folders)
        if (listed == folder) return rank;
    // CheckIncludes passes only names that FolderOf returned, so it does not get here.
    throw std::out_of_range("\"" + folder + "\" is not in the layer order");
}

// Compares the first path component alone: with "base/low" listed, "base/new/E.h" is covered
// although no listed folder holds it. A name without a slash, such as "Local.h", is not covered.
bool LayerOrder::Covers(std::string_view path) const {
    return std::any_of(_folders.begin(), _folders.end(), [&](const auto& entry) {
        return TopOf(entry.first) == TopOf(path) && path.find('/') != std::string_view::npos;
    });
}

std::vector<ForbiddenInclude> CheckIncludes(const LayerOrder& order, const std::string& file, std::string_view text) {
    // Anchored at the start of the line, so an include after // or inside a string does not match;
    // angle brackets do not either. Static, so the pattern is compiled once.
    static const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<ForbiddenInclude> found;
    const std::optional<std::string> from = order.FolderOf(file);
    std::istringstream lines{std::string(text)};
    std::string line;
    for (int lineNumber = 1; std::getline(lines, line); ++lineNumber) {
        std::smatch match;
        if (!std::regex_search(line, match, include)) continue;
        const std::string included = match[1];
        if (!order.Covers(included)) continue;
        const std::optional<std::string> to = order.FolderOf(included);
        // The order of the tests matters: the first two make sure `to` and `from` hold a value
        // before they are dereferenced. Each include gets one reason, so a detail/ header of a
        // higher rank is reported as pointing up.
        std::string why;
        if (!to)
            why = "lies in no folder of the layer order";
        else if (!from)
            why = "is included from a file in no folder of the layer order";
        else if (*to != *from && order.RankOf(*to) > order.RankOf(*from))
            why = "points up: " + *to + " ranks above " + *from;
        else if (const std::string owner = DetailOwnerOf(included); !owner.empty() && !IsUnder(file, owner))
            why = "reaches into the internals of " + owner;
        if (!why.empty()) found.push_back({file, lineNumber, included, why});
    }
    return found;
}

std::vector<ForbiddenInclude> CheckTree(const LayerOrder& order, const std::filesystem::path& root) {
    std::vector<ForbiddenInclude> found;
    // These starting folders are listed here and not taken from the table, so a new top-level
    // folder has to be added in both places.
    for (const char* top : {"platform", "publisher_sdk", "framework", "game", "app", "tools"}) {
        // The directory iterator would throw on a missing folder; a root may hold only some of
        // them.
        if (!std::filesystem::exists(root / top)) continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / top)) {
            const std::string extension = entry.path().extension().string();
            if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
            const std::string file = entry.path().lexically_relative(root).generic_string();
            if (!order.FolderOf(file)) {
                found.push_back({file, 0, "", "lies in no folder of the layer order"});
                continue;
            }
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            for (ForbiddenInclude& forbidden : CheckIncludes(order, file, text.str()))
                found.push_back(std::move(forbidden));
        }
    }
    // Directory iteration has no fixed order; sorting keeps the report the same from run to run.
    std::sort(found.begin(), found.end(),
              [](const auto& a, const auto& b) { return std::tie(a.file, a.line) < std::tie(b.file, b.line); });
    return found;
}
