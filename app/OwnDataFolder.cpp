#include "app/OwnDataFolder.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace Brezzo {

namespace {
// The folders' names say what made them, and are ours to clear.
constexpr std::array<std::string_view, 2> prefixes{"brezzo-replay-", "brezzo-pictures-"};
// A run locks its folder just after making it; one never locked and this
// old was left between the two, or by a build that did not lock.
constexpr auto unlockedLeftoverAge = std::chrono::minutes(10);

std::string_view PrefixOf(OwnDataFolder::Purpose purpose) {
    return prefixes[purpose == OwnDataFolder::Purpose::Replay ? 0 : 1];
}

bool HasOurPrefix(const std::string& name) {
    for (const std::string_view prefix : prefixes)
        if (name.starts_with(prefix)) return true;
    return false;
}
}  // namespace

OwnDataFolder::OwnDataFolder(Purpose purpose) {
    const std::filesystem::path temporary = std::filesystem::temp_directory_path();
    std::string pattern = (temporary / (std::string(PrefixOf(purpose)) + "XXXXXX")).string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error(std::string(purpose == Purpose::Replay ? "--replay" : "--screenshot") +
                                 ": cannot make a data folder in " + temporary.string());
    _path = pattern;
    _lock = Platform::DataFolderLock::Take(_path);
}

OwnDataFolder::~OwnDataFolder() {
    _lock.reset();
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

// Such a folder is one of ours (our user's, a real folder, one of our names)
// that no live game holds; the lock, taken for the removal, keeps a run that
// starts meanwhile from taking it.
void OwnDataFolder::RemoveLeftovers() {
    std::error_code error;
    const std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
    if (error) return;
    std::vector<std::filesystem::path> leftovers;
    for (auto it = std::filesystem::directory_iterator(temporary, error);
         !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        struct stat status {};
        if (HasOurPrefix(it->path().filename().string()) && ::lstat(it->path().c_str(), &status) == 0 &&
            S_ISDIR(status.st_mode) && status.st_uid == ::geteuid())
            leftovers.push_back(it->path());
    }
    for (const std::filesystem::path& folder : leftovers) {
        try {
            const std::optional<Platform::DataFolderLock> lock = Platform::DataFolderLock::TryTake(folder);
            if (!lock) continue;
            std::error_code ageError;
            const auto age =
                std::filesystem::file_time_type::clock::now() - std::filesystem::last_write_time(folder, ageError);
            // Taking the lock wrote this process's id; whether an earlier one
            // had is told by the folder's contents before the take.
            if (!lock->WasHeldBefore() && (ageError || age < unlockedLeftoverAge)) continue;
            std::filesystem::remove_all(folder, ageError);
        } catch (const std::exception&) {
            // Not ours to clear after all (gone meanwhile, not readable).
        }
    }
}

}  // namespace Brezzo
