/*
 * Picks the data folder from a chain of sources in which the first usable one wins. Locate only
 * computes the path, and Resolve builds on it, so a reader and a writer given the same input and
 * environment agree on the folder.
 */
#include "platform/runtime/DataDirectory.h"

#include <cstdlib>
#include <stdexcept>
#include <system_error>

namespace Platform {

namespace {
std::filesystem::path FromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    // Unset and empty variables both give an empty path, which sends Locate on to its next source.
    return value && *value ? std::filesystem::path(value) : std::filesystem::path();
}
}  // namespace

std::filesystem::path DataDirectory::Locate(const std::optional<std::filesystem::path>& explicitFolder) {
    std::filesystem::path folder;
    if (explicitFolder && !explicitFolder->empty()) {
        folder = *explicitFolder;
    } else if (auto fromVariable = FromEnvironment("BREZZO_DATA_DIR"); !fromVariable.empty()) {
        folder = fromVariable;
    } else if (auto xdg = FromEnvironment("XDG_DATA_HOME"); !xdg.empty() && xdg.is_absolute()) {
        // XDG: a relative XDG_DATA_HOME is invalid and must be ignored.
        folder = xdg / "brezzo";
    } else if (auto home = FromEnvironment("HOME"); !home.empty()) {
        // With XDG_DATA_HOME=data and HOME=/home/u, the relative value is passed over and this
        // gives /home/u/.local/share/brezzo.
        folder = home / ".local" / "share" / "brezzo";
    } else {
        throw std::runtime_error("cannot choose a data directory: HOME is not set; pass --data-dir");
    }
    return folder;
}

std::filesystem::path DataDirectory::Resolve(const std::optional<std::filesystem::path>& explicitFolder) {
    const std::filesystem::path folder = Locate(explicitFolder);
    std::error_code error;
    // Makes missing parents too; a folder already there is no error.
    std::filesystem::create_directories(folder, error);
    if (error || !std::filesystem::is_directory(folder))
        throw std::runtime_error("cannot create the data directory \"" + folder.string() +
                                 "\": " + (error ? error.message() : "a file of that name is in the way"));
    // Keeps a relative folder from shifting with a later change of working directory.
    return std::filesystem::absolute(folder);
}

}  // namespace Platform
