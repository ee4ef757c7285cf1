#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace Platform {

// The persistent data directory: where saves and outboxes live.
//
// Chosen in this order: an explicit folder (the --data-dir option), the
// BREZZO_DATA_DIR environment variable, then $XDG_DATA_HOME/brezzo, then
// $HOME/.local/share/brezzo. The folder is created when it is resolved;
// one that cannot be created is a std::runtime_error naming it and why.
class DataDirectory {
public:
    static std::filesystem::path Resolve(const std::optional<std::filesystem::path>& explicitFolder);
    // The same choice, for a reader: the folder is neither made nor
    // required to exist.
    static std::filesystem::path Locate(const std::optional<std::filesystem::path>& explicitFolder);
};

}  // namespace Platform
