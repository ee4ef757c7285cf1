/*
 * Lets one holder at a time own a data folder through flock on a descriptor of the folder. TryTake
 * locks first, then looks for a leftover process file, then writes its own id there; Take turns a
 * refusal into an exception naming the recorded holder. The open descriptor is the ownership:
 * moves hand it over, and Release closes it.
 */
#include "platform/runtime/DataFolderLock.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <string>
#include <system_error>
#include <utility>

namespace Platform {

namespace {

std::string Describe(const std::filesystem::path& folder, std::optional<pid_t> holder) {
    return "the data folder '" + folder.string() + "' is in use by " +
           (holder ? "process " + std::to_string(*holder) : std::string("another process"));
}

std::filesystem::path ProcessFile(const std::filesystem::path& folder) {
    return folder / DataFolderLock::ProcessFileName;
}

// The id in the process file, when it names a process that still runs: a
// holder that could not write its own id leaves an older one there.
std::optional<pid_t> RecordedHolder(const std::filesystem::path& folder) {
    // O_NONBLOCK keeps the open from waiting if a FIFO has this name.
    const int file = ::open(ProcessFile(folder).c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (file < 0) return std::nullopt;
    char text[24] = {};
    const ssize_t length = ::read(file, text, sizeof text - 1);
    ::close(file);
    pid_t process = 0;
    // Parsing stops at the newline, so "4711\n" gives 4711. Zero and negative ids are refused
    // because kill would take them as process groups.
    if (length <= 0 || std::from_chars(text, text + length, process).ec != std::errc() || process <= 0)
        return std::nullopt;
    // Signal 0 only tests for existence. A failure such as EPERM still means the process runs, so
    // only ESRCH rules it out.
    if (::kill(process, 0) != 0 && errno == ESRCH) return std::nullopt;
    return process;
}

// Best effort: the lock holds without it, only the next one's message is
// less precise. Never through a link.
void RecordHolder(const std::filesystem::path& folder) {
    // O_TRUNC clears an older, longer id, whose last digits would otherwise remain.
    const int file = ::open(ProcessFile(folder).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (file < 0) return;
    const std::string text = std::to_string(::getpid()) + "\n";
    [[maybe_unused]] const ssize_t written = ::write(file, text.data(), text.size());
    ::close(file);
}

}  // namespace

DataFolderInUse::DataFolderInUse(const std::filesystem::path& folder, std::optional<pid_t> holder)
    : std::runtime_error(Describe(folder, holder)), _folder(folder), _holder(holder) {}

std::optional<DataFolderLock> DataFolderLock::TryTake(const std::filesystem::path& folder) {
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        throw std::system_error(errno, std::generic_category(),
                                "cannot open the data folder '" + folder.string() + "'");
    int result = 0;
    do {
        result = ::flock(descriptor, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        // Saved first, since close may change errno.
        const int error = errno;
        ::close(descriptor);
        // A flock belongs to the open file description, so a second take within the same process
        // is refused here too.
        if (error == EWOULDBLOCK) return std::nullopt;
        throw std::system_error(error, std::generic_category(),
                                "cannot lock the data folder '" + folder.string() + "'");
    }
    std::error_code error;
    // Must come before RecordHolder, which creates this file. symlink_status counts even a
    // dangling link as present, and a failed lookup counts as absent.
    const bool heldBefore = std::filesystem::exists(std::filesystem::symlink_status(ProcessFile(folder), error));
    RecordHolder(folder);
    return DataFolderLock(folder, descriptor, heldBefore);
}

DataFolderLock DataFolderLock::Take(const std::filesystem::path& folder) {
    std::optional<DataFolderLock> lock = TryTake(folder);
    if (!lock) throw DataFolderInUse(folder, RecordedHolder(folder));
    return std::move(*lock);
}

DataFolderLock::DataFolderLock(std::filesystem::path folder, int descriptor, bool heldBefore)
    : _folder(std::move(folder)), _descriptor(descriptor), _heldBefore(heldBefore) {}

// The source is left with -1, so its destructor neither removes the process file nor unlocks.
DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept
    : _folder(std::move(other._folder)),
      _descriptor(std::exchange(other._descriptor, -1)),
      _heldBefore(other._heldBefore) {}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
    if (this != &other) {
        // Lets go of the folder held so far; without the self check, a self-move would drop its
        // own lock.
        Release();
        _folder = std::move(other._folder);
        _descriptor = std::exchange(other._descriptor, -1);
        _heldBefore = other._heldBefore;
    }
    return *this;
}

DataFolderLock::~DataFolderLock() { Release(); }

void DataFolderLock::Release() {
    if (_descriptor < 0) return;
    // Before the lock goes, so that the id removed is never a successor's.
    ::unlink(ProcessFile(_folder).c_str());
    ::close(_descriptor);
    _descriptor = -1;
}

}  // namespace Platform
