#pragma once

#include <sys/types.h>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

namespace Platform {

// The data folder is in use by another process.
class DataFolderInUse : public std::runtime_error {
public:
    DataFolderInUse(const std::filesystem::path& folder, std::optional<pid_t> holder);
    const std::filesystem::path& Folder() const { return _folder; }
    // The process that holds the folder, when it could be told.
    std::optional<pid_t> Holder() const { return _holder; }

private:
    std::filesystem::path _folder;
    std::optional<pid_t> _holder;
};

// One writer per data folder. Two games on one folder would write the same
// temporaries and replace each other's values, so the game holds this for
// its whole run, and a tool that writes saves takes it for its write.
//
// The lock is an advisory lock (flock) on the folder itself, so that the
// kernel lets it go with the process however that ends: a game killed with
// -9 never blocks the next start. Locking the folder rather than a file in
// it also works where no file can be made (a read-only folder). Beside it,
// and only to name the holder to the next one, the holder's process id is
// written to ProcessFileName when that can be written.
class DataFolderLock {
public:
    static constexpr const char* ProcessFileName = "brezzo.pid";

    // Takes the lock on `folder` (which must exist), or throws
    // DataFolderInUse; another failure (no such folder) is a
    // std::system_error naming it.
    static DataFolderLock Take(const std::filesystem::path& folder);
    // The same, none when the folder is in use.
    static std::optional<DataFolderLock> TryTake(const std::filesystem::path& folder);

    DataFolderLock(DataFolderLock&& other) noexcept;
    DataFolderLock& operator=(DataFolderLock&& other) noexcept;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock();

    const std::filesystem::path& Folder() const { return _folder; }
    // True when an earlier holder's process file was there when this lock
    // was taken: that holder ended without letting go in order (killed).
    bool WasHeldBefore() const { return _heldBefore; }

private:
    DataFolderLock(std::filesystem::path folder, int descriptor, bool heldBefore);
    void Release();

    std::filesystem::path _folder;
    int _descriptor = -1;
    bool _heldBefore = false;
};

}  // namespace Platform
