/*
 * Puts save streams on disk so that a failed write costs as little as possible, and deals with
 * files that cannot be used. Write and SaveNow share Replace, which goes through a synced
 * temporary and a rename and falls back to the file itself where permissions forbid a temporary.
 * Save hands the bytes to the runtime's CrefSaveBatch when a runtime exists and otherwise runs
 * SaveNow at once. The low-level helpers report through errno, Replace turns that into exceptions,
 * and SaveNow turns those into warnings, DataProblems reports and a flag per file.
 */
#include "framework/cref/CrefSaveFile.h"

#include "framework/cref/CrefSaveBatch.h"

#include "platform/nrbf/ReadError.h"
#include "platform/nrbf/Reader.h"
#include "platform/runtime/DataProblems.h"
#include "platform/runtime/Logger.h"
#include "platform/runtime/RegularFile.h"
#include "platform/runtime/Runtime.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <stdexcept>
#include <system_error>

namespace Nolvo::Cref {

namespace {

// Closes the descriptor on every way out.
class FileDescriptor {
public:
    // Takes the result of open as it is, so it may hold a negative number; check Get() before use.
    explicit FileDescriptor(int descriptor) : _descriptor(descriptor) {}
    // A copy would close the same number twice, and by the second close that number may belong to
    // another open file.
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (_descriptor >= 0) {
            ::close(_descriptor);
        }
    }
    int Get() const { return _descriptor; }
    // Closes now, reporting a failure (a full disk may only show here).
    int Close() {
        const int result = ::close(_descriptor);
        // Forgotten even when close failed: the destructor must not close the number again.
        _descriptor = -1;
        return result;
    }

private:
    int _descriptor;
};

// The error is passed in because cleanup such as unlink can overwrite errno before the exception
// is built; callers copy errno first.
[[noreturn]] void Fail(int error, const std::filesystem::path& path, const char* what) {
    throw std::system_error(error, std::generic_category(), std::string(what) + " '" + path.string() + "'");
}

// A new file of our own: O_EXCL refuses anything already there, and with it
// a link is never followed. What is there is ours by its name (a temporary
// left by a kill, or planted), so it is removed and the create tried once
// more; a second refusal means something keeps putting it back.
int CreateTemporary(const std::filesystem::path& temporary) {
    constexpr int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    int descriptor = ::open(temporary.c_str(), flags, 0644);
    // errno is read directly after the failed open. If the unlink fails too, the descriptor stays
    // negative and the caller sees the unlink's errno.
    if (descriptor < 0 && errno == EEXIST && ::unlink(temporary.c_str()) == 0)
        descriptor = ::open(temporary.c_str(), flags, 0644);
    return descriptor;
}

// Makes a rename in `folder` survive a power loss.
void SyncFolder(const std::filesystem::path& folder) {
    // A path without a folder part has an empty parent, which stands for the current folder.
    const FileDescriptor directory(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // The new stream is in place already; a folder that cannot be synced
    // (some file systems refuse) only loses the guarantee against power loss.
    if (directory.Get() >= 0) ::fsync(directory.Get());
}

// On false, errno still holds the error of the failed write, which both callers read.
bool WriteAll(int descriptor, std::span<const std::uint8_t> bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        // One call may take fewer bytes than asked. If the first of 100 bytes' writes takes 60,
        // the next asks for the remaining 40 from offset 60.
        const ssize_t result = ::write(descriptor, bytes.data() + written, bytes.size() - written);
        // A signal interrupted the call before it wrote anything, so the same range is tried
        // again.
        if (result < 0 && errno == EINTR) continue;
        if (result < 0) return false;
        written += static_cast<std::size_t>(result);
    }
    return true;
}

// Into the file itself, for a folder where no file may be made: only an
// existing regular file (never through a link, never blocking on a FIFO),
// cut to the new stream's length and synced. Not opened: none (the file
// cannot take it and is untouched). Else 0, or the error of a write that
// failed part-way.
std::optional<int> WriteInPlace(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    FileDescriptor file(::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    struct stat status {};
    // The check is made on the open descriptor rather than the path, so the file examined is the
    // one written to.
    if (file.Get() < 0 || ::fstat(file.Get(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    // The open does not truncate, so a shorter stream leaves an old tail until ftruncate: 60 bytes
    // over an old 80 leave 20 to cut. The chain stops at the first failure, so errno belongs to
    // that step.
    if (!WriteAll(file.Get(), bytes) || ::ftruncate(file.Get(), static_cast<off_t>(bytes.size())) != 0 ||
        ::fsync(file.Get()) != 0 || file.Close() != 0)
        return errno;
    return 0;
}

bool HasTemporaryName(const std::string& name, std::string_view extension) {
    const std::string ending = std::string(extension) + std::string(CrefSaveFile::TemporarySuffix);
    // The name must be longer than the ending: for ".sav", "x.sav.tmp" matches, but a file named
    // just ".sav.tmp" does not.
    return name.size() > ending.size() && name.compare(name.size() - ending.size(), ending.size(), ending) == 0;
}

void RemoveIfNotFolder(const std::filesystem::path& path) {
    std::error_code error;
    // symlink_status looks at the link itself, so a link to a folder is removed as a link and a
    // dangling one is still found.
    const auto status = std::filesystem::symlink_status(path, error);
    if (!error && std::filesystem::exists(status) && !std::filesystem::is_directory(status))
        std::filesystem::remove(path, error);
}

}  // namespace

Platform::Nrbf::Document CrefSaveFile::Read(const std::filesystem::path& path) {
    const std::vector<std::uint8_t> bytes = Platform::ReadRegularFile(path, LargestFile, Platform::FileLinks::Refuse);
    try {
        return Platform::Nrbf::Reader::Read(bytes);
    } catch (const Platform::Nrbf::ReadError& damage) {
        // Only damage found by the parser is reworded here; what ReadRegularFile throws passes
        // through unchanged, so callers can still tell a file that was not opened from a damaged
        // one.
        throw std::runtime_error(std::string("it is no readable MS-NRBF stream (") + damage.what() + ")");
    }
}

namespace {

// Write without the folder's sync, which a batch makes once for all its files.
CrefSaveFile::Written Replace(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    using Written = CrefSaveFile::Written;
    std::filesystem::path temporary = path;
    // Appended to the whole name, "a.sav" giving "a.sav.tmp". It stays in the same folder, as
    // rename cannot cross file systems.
    temporary += CrefSaveFile::TemporarySuffix;
    {
        FileDescriptor file(CreateTemporary(temporary));
        if (file.Get() < 0) {
            // Kept because the attempt in place makes calls of its own, while the last Fail must
            // name why the temporary could not be created.
            const int error = errno;
            // Only a refused permission leads to the write in place. Other errors, such as a full
            // disk, fail here with the old stream untouched.
            if (error == EACCES || error == EPERM) {
                if (const std::optional<int> inPlace = WriteInPlace(path, bytes)) {
                    if (*inPlace != 0)
                        Fail(*inPlace, path, "cannot write in place (no temporary may be made beside it)");
                    return Written::InPlace;
                }
            }
            Fail(error, temporary, "cannot create");
        }
        // All bytes must be synced and the close must succeed before the rename below makes them
        // the save.
        if (!WriteAll(file.Get(), bytes) || ::fsync(file.Get()) != 0 || file.Close() != 0) {
            // Without the sync a power loss soon after the rename can leave
            // the new name on an empty file.
            const int error = errno;
            ::unlink(temporary.c_str());
            Fail(error, temporary, "cannot write");
        }
    }
    // The rename swaps the name in one step, so a reader finds the old stream or the new one. If
    // it fails, the temporary is removed and `path` stays as it was.
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        Fail(error, path, "cannot replace");
    }
    return Written::Replaced;
}

}  // namespace

CrefSaveFile::Written CrefSaveFile::Write(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    const Written written = Replace(path, bytes);
    // A write in place changes no folder entry, so only a rename needs the folder's sync.
    if (written == Written::Replaced) SyncFolder(path.parent_path());
    return written;
}

bool CrefSaveFile::Save(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                        Platform::DataProblems::Kind failure, std::function<void(bool saved)> done) {
    if (Platform::Runtime::Exists())
        return Platform::Runtime::Current().GetService<CrefSaveBatch>().Save(path, bytes, failure, std::move(done));
    // The File only views the caller's bytes, which is enough as SaveNow finishes before this
    // returns.
    File file{path, bytes, failure};
    SaveNow({&file, 1});
    if (done) done(file.saved);
    return file.saved;
}

// Each file succeeds or fails alone, with the result in its `saved`. Two files replaced in one
// folder return 3: a sync for each file and one for the folder.
std::size_t CrefSaveFile::SaveNow(std::span<File> files) {
    using Kind = Platform::DataProblems::Kind;
    Platform::DataProblems* problems = Platform::DataProblems::Current();
    std::size_t syncs = 0;
    std::vector<std::filesystem::path> folders;
    for (File& file : files) {
        Written written = Written::Replaced;
        try {
            std::filesystem::create_directories(file.path.parent_path());
            written = Replace(file.path, file.bytes);
            ++syncs;
        } catch (const std::exception& error) {
            const std::string message =
                "the save file '" + file.path.string() + "' cannot be written (" + error.what() + "); " +
                (file.failure == Kind::StoreNotSaved ? "it holds no progress, so the game goes on without it"
                                                     : "the game keeps the value and tries again at its next save");
            // Without a DataProblems each failure is logged; with one, only when Report returns
            // true.
            if (!problems || problems->Report(file.path, file.failure, message)) Platform::Log::Warning(message);
            file.saved = false;
            continue;
        }
        file.saved = true;
        const std::filesystem::path folder = file.path.parent_path();
        // Still a success, but the folder is not queued for a sync, since no name in it changed.
        if (written == Written::InPlace) {
            const std::string message = "saves in the folder '" + folder.string() +
                                        "' are not crash-safe: no temporary file may be made there, so each save is "
                                        "written into its file in place, and a crash during a save can damage it";
            if (!problems || problems->Report(folder, Kind::NotCrashSafe, message)) Platform::Log::Warning(message);
        } else if (std::find(folders.begin(), folders.end(), folder) == folders.end()) {
            folders.push_back(folder);
        }
        if (problems && !problems->Problems().empty()) problems->Resolved(file.path);
    }
    // Runs after the last rename, so one sync covers the renames in a folder: three files there
    // cost four syncs instead of six.
    for (const std::filesystem::path& folder : folders) SyncFolder(folder);
    return syncs + folders.size();
}

void CrefSaveFile::WriteWaiting(const std::filesystem::path& path) {
    // With no runtime, Save has already written its bytes, so nothing can be waiting.
    if (!Platform::Runtime::Exists()) return;
    CrefSaveBatch& batch = Platform::Runtime::Current().GetService<CrefSaveBatch>();
    // One match writes the whole batch, not just the file asked for.
    if (batch.IsWaiting(path)) batch.WriteWaiting();
}

void CrefSaveFile::SetAside(const std::filesystem::path& path, std::string_view reason) {
    using Kind = Platform::DataProblems::Kind;
    std::string message = "the save file '" + path.string() + "' cannot be used: " + std::string(reason) + "; ";
    std::error_code error;
    std::filesystem::path aside;
    for (int attempt = 1; attempt <= 100; ++attempt) {
        std::filesystem::path candidate = path;
        candidate += attempt == 1 ? std::string(".unreadable") : ".unreadable-" + std::to_string(attempt);
        // A dangling link counts as taken too, because the rename below would replace whatever
        // bears the name. The names tried are ".unreadable", then ".unreadable-2" up to
        // ".unreadable-100".
        if (!std::filesystem::exists(std::filesystem::symlink_status(candidate, error))) {
            aside = std::move(candidate);
            break;
        }
    }
    Kind kind = Kind::SetAside;
    if (aside.empty()) {
        message +=
            "the value is kept; the file stays where it is, as 100 earlier unreadable copies are already beside it, "
            "and the next save replaces it";
        kind = Kind::LeftInPlace;
    } else {
        // A link in the save's place is moved itself, never what it points to.
        std::filesystem::rename(path, aside, error);
        // `error` is now the rename's own result: a successful call clears whatever the checks in
        // the loop left in it.
        message += error ? "the value is kept; the file could not be moved aside (" + error.message() +
                               "), and the next save replaces it"
                         : "the value is kept and the file was moved to '" + aside.string() + "'";
        if (error) kind = Kind::LeftInPlace;
    }
    Platform::Log::Warning(message);
    if (Platform::DataProblems* problems = Platform::DataProblems::Current()) problems->Report(path, kind, message);
}

// Touches no file; keeping later saves away from this path is up to the caller.
void CrefSaveFile::LeaveUnopened(const std::filesystem::path& path, std::string_view reason) {
    const std::string message = "the save file '" + path.string() + "' cannot be used: " + std::string(reason) +
                                "; it is left as it is and nothing is written over it this run, and the game goes "
                                "on without its value";
    Platform::Log::Warning(message);
    if (Platform::DataProblems* problems = Platform::DataProblems::Current())
        problems->Report(path, Platform::DataProblems::Kind::NotOpened, message);
}

// Must not run while a save is being written in the folder, as a live temporary bears the same
// kind of name. A folder that cannot be listed ends the loop with nothing collected.
void CrefSaveFile::RemoveStaleTemporaries(const std::filesystem::path& folder, std::string_view extension) {
    std::error_code error;
    std::vector<std::filesystem::path> stale;
    for (auto it = std::filesystem::directory_iterator(folder, error);
         !error && it != std::filesystem::directory_iterator(); it.increment(error))
        if (HasTemporaryName(it->path().filename().string(), extension)) stale.push_back(it->path());
    // Removed only after the walk, so the listing is not changed under its iterator.
    for (const std::filesystem::path& path : stale) RemoveIfNotFolder(path);
}

void CrefSaveFile::RemoveStaleTemporary(const std::filesystem::path& path) {
    std::filesystem::path temporary = path;
    temporary += TemporarySuffix;
    RemoveIfNotFolder(temporary);
}

}  // namespace Nolvo::Cref
