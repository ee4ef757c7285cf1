/*
 * Reads, replaces and looks after save files. Save makes the folder and calls Write, which fills a
 * temporary beside the target, syncs it, renames it over the target and syncs the folder, so a
 * reader finds the old file or the new one and no mixture. Read parses a file and throws on
 * damage; SetAside moves a rejected file to a free name where it can, out of the way of the next
 * save. The RemoveStale methods delete temporaries that a killed save left behind. Save and
 * SetAside also report to the current DataProblems, if there is one.
 */
#include "framework/cref/CrefSaveFile.h"

#include "platform/nrbf/ReadError.h"
#include "platform/nrbf/Reader.h"
#include "platform/runtime/DataProblems.h"
#include "platform/runtime/Logger.h"
#include "platform/runtime/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <system_error>

namespace Nolvo::Cref {

namespace {

// Closes the descriptor on every way out.
class FileDescriptor {
public:
    explicit FileDescriptor(int descriptor) : _descriptor(descriptor) {}
    // A copy would close the same number a second time, when it may already belong to another
    // file.
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        // Negative after a failed open, or once Close has given the descriptor up.
        if (_descriptor >= 0) {
            ::close(_descriptor);
        }
    }
    int Get() const { return _descriptor; }
    // Closes now, reporting a failure (a full disk may only show here).
    int Close() {
        const int result = ::close(_descriptor);
        // Given up even when close fails: the number may be free by then, and the destructor must
        // not close it again.
        _descriptor = -1;
        return result;
    }

private:
    int _descriptor;
};

// The error comes as an argument, so that callers can save errno before their cleanup changes it.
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
    // Only EEXIST earns a second try. If the unlink fails, errno describes that failure, and this
    // is what the caller reports.
    if (descriptor < 0 && errno == EEXIST && ::unlink(temporary.c_str()) == 0)
        descriptor = ::open(temporary.c_str(), flags, 0644);
    return descriptor;
}

// Makes a rename in `folder` survive a power loss.
void SyncFolder(const std::filesystem::path& folder) {
    // A path without a parent gives an empty folder, which means the working directory; open would
    // refuse the empty name.
    const FileDescriptor directory(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // The new stream is in place already; a folder that cannot be synced
    // (some file systems refuse) only loses the guarantee against power loss.
    if (directory.Get() >= 0) ::fsync(directory.Get());
}

bool HasTemporaryName(const std::string& name, std::string_view extension) {
    const std::string ending = std::string(extension) + std::string(CrefSaveFile::TemporarySuffix);
    // The strict comparison asks for at least one character before the ending, so a name made of
    // the ending alone does not match.
    return name.size() > ending.size() && name.compare(name.size() - ending.size(), ending.size(), ending) == 0;
}

void RemoveIfNotFolder(const std::filesystem::path& path) {
    std::error_code error;
    // symlink_status looks at a link itself, so a link to a folder is removed as a link and its
    // target stays. A missing path is passed over quietly.
    const auto status = std::filesystem::symlink_status(path, error);
    if (!error && std::filesystem::exists(status) && !std::filesystem::is_directory(status))
        std::filesystem::remove(path, error);
}

}  // namespace

Platform::Nrbf::Document CrefSaveFile::Read(const std::filesystem::path& path) {
    const std::vector<std::uint8_t> bytes = Platform::ReadRegularFile(path, LargestFile);
    // Failures of ReadRegularFile pass through as they are; only damage inside the stream is
    // reworded here.
    try {
        return Platform::Nrbf::Reader::Read(bytes);
    } catch (const Platform::Nrbf::ReadError& damage) {
        throw std::runtime_error(std::string("it is no readable MS-NRBF stream (") + damage.what() + ")");
    }
}

void CrefSaveFile::Write(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    std::filesystem::path temporary = path;
    // The temporary shares the target's folder because rename cannot move a file across file
    // systems.
    temporary += TemporarySuffix;
    {
        FileDescriptor file(CreateTemporary(temporary));
        if (file.Get() < 0) {
            Fail(errno, temporary, "cannot create");
        }
        std::size_t written = 0;
        // write may take fewer bytes than asked: if 600 of 1000 go out first, the next call sends
        // 400 from offset 600. Empty input skips the loop and leaves an empty file.
        while (written < bytes.size()) {
            const ssize_t result = ::write(file.Get(), bytes.data() + written, bytes.size() - written);
            // A signal that arrives before anything was written is no failure; the same bytes are
            // tried again.
            if (result < 0 && errno == EINTR) {
                continue;
            }
            if (result < 0) {
                const int error = errno;
                ::unlink(temporary.c_str());
                Fail(error, temporary, "cannot write");
            }
            written += static_cast<std::size_t>(result);
        }
        // Without the sync a power loss soon after the rename can leave the
        // new name on an empty file.
        if (::fsync(file.Get()) != 0 || file.Close() != 0) {
            // When fsync fails, Close is skipped, and the destructor closes the file as the
            // exception leaves the block.
            const int error = errno;
            ::unlink(temporary.c_str());
            Fail(error, temporary, "cannot write");
        }
    }
    // The rename replaces the target in one step and comes only after the data is synced and
    // closed; if it fails, the old save is still in place.
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        Fail(error, path, "cannot replace");
    }
    SyncFolder(path.parent_path());
}

bool CrefSaveFile::Save(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    Platform::DataProblems* problems = Platform::DataProblems::Current();
    try {
        // Kept inside the try because this overload throws, so a folder that cannot be made ends
        // in the same false as a failed write.
        std::filesystem::create_directories(path.parent_path());
        Write(path, bytes);
    } catch (const std::exception& failure) {
        const std::string message = "the save file '" + path.string() + "' cannot be written (" + failure.what() +
                                    "); the game keeps the value and tries again at its next save";
        // Without a problem list each failure is logged; with one, Report decides, so repeated
        // saves to a full disk need not repeat the warning.
        if (!problems || problems->Report(path, Platform::DataProblems::Kind::NotSaved, message))
            Platform::Log::Warning(message);
        return false;
    }
    // Reached only after a successful write, so an earlier problem with this file is over.
    if (problems && !problems->Problems().empty()) problems->Resolved(path);
    return true;
}

void CrefSaveFile::SetAside(const std::filesystem::path& path, std::string_view reason) {
    std::string message = "the save file '" + path.string() + "' cannot be used: " + std::string(reason) + "; ";
    std::error_code error;
    std::filesystem::path aside;
    for (int attempt = 1; attempt <= 100; ++attempt) {
        std::filesystem::path candidate = path;
        // The first name carries no number: a.sav becomes a.sav.unreadable, then
        // a.sav.unreadable-2, up to a.sav.unreadable-100.
        candidate += attempt == 1 ? std::string(".unreadable") : ".unreadable-" + std::to_string(attempt);
        // A dangling link counts as taken too; following it would make the name look free, and the
        // rename would replace the link.
        if (!std::filesystem::exists(std::filesystem::symlink_status(candidate, error))) {
            aside = std::move(candidate);
            break;
        }
    }
    if (aside.empty()) {
        message +=
            "the value is kept; the file stays where it is, as 100 earlier unreadable copies are already beside it";
    } else {
        // This form does not throw, so start-up goes on after a failed move. It sets error anew,
        // and what the search left there does not reach the message.
        std::filesystem::rename(path, aside, error);
        message += error ? "the value is kept; the file could not be moved aside (" + error.message() + ")"
                         : "the value is kept and the file was moved to '" + aside.string() + "'";
    }
    Platform::Log::Warning(message);
    if (Platform::DataProblems* problems = Platform::DataProblems::Current())
        problems->Report(path, Platform::DataProblems::Kind::SetAside, message);
}

void CrefSaveFile::RemoveStaleTemporaries(const std::filesystem::path& folder, std::string_view extension) {
    std::error_code error;
    // Collected first and deleted afterwards, as it is unspecified whether a directory iterator
    // notices changes made during its walk.
    std::vector<std::filesystem::path> stale;
    for (auto it = std::filesystem::directory_iterator(folder, error);
         !error && it != std::filesystem::directory_iterator(); it.increment(error))
        if (HasTemporaryName(it->path().filename().string(), extension)) stale.push_back(it->path());
    for (const std::filesystem::path& path : stale) RemoveIfNotFolder(path);
}

// Does for one save path what RemoveStaleTemporaries does for a folder. Calling it while Write
// works on the same path would delete the temporary in use.
void CrefSaveFile::RemoveStaleTemporary(const std::filesystem::path& path) {
    std::filesystem::path temporary = path;
    temporary += TemporarySuffix;
    RemoveIfNotFolder(temporary);
}

}  // namespace Nolvo::Cref
