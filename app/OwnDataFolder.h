#pragma once

#include <filesystem>
#include <optional>
#include <utility>

#include "platform/runtime/DataFolderLock.h"

namespace Brezzo {

// A fresh data folder in the system's temporary folder, for a run that must
// leave the player's saves alone (a replay, pictures): locked from the moment
// it is made, so that no other start takes it for a leftover, and removed
// with everything in it when this goes.
class OwnDataFolder {
public:
    enum class Purpose { Replay, Pictures };

    // Throws std::runtime_error naming the temporary folder when it cannot
    // make one there.
    explicit OwnDataFolder(Purpose purpose);
    OwnDataFolder(const OwnDataFolder&) = delete;
    OwnDataFolder& operator=(const OwnDataFolder&) = delete;
    ~OwnDataFolder();

    const std::filesystem::path& Path() const { return _path; }
    // The folder's lock, for the game to hold while it runs.
    std::optional<Platform::DataFolderLock> TakeLock() { return std::exchange(_lock, std::nullopt); }

    // A run killed before its end (-9, a power loss) cannot remove its
    // folder: the next start removes every such folder that no live game
    // holds.
    static void RemoveLeftovers();

private:
    std::filesystem::path _path;
    std::optional<Platform::DataFolderLock> _lock;
};

}  // namespace Brezzo
