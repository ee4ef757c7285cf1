#include "framework/cref/CrefSaveFile.h"

#include "platform/nrbf/ReadError.h"
#include "platform/nrbf/Reader.h"
#include "platform/runtime/Logger.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <system_error>

namespace Nolvo::Cref {

namespace {

// Closes the descriptor on every way out.
class FileDescriptor {
public:
    explicit FileDescriptor(int descriptor) : _descriptor(descriptor) {}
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
        _descriptor = -1;
        return result;
    }

private:
    int _descriptor;
};

[[noreturn]] void Fail(int error, const std::filesystem::path& path, const char* what) {
    throw std::system_error(error, std::generic_category(), std::string(what) + " '" + path.string() + "'");
}

}  // namespace

Platform::Nrbf::Document CrefSaveFile::Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error(std::string("it cannot be opened: ") + std::strerror(errno));
    }
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) {
        throw std::runtime_error("it cannot be read: " + error.message());
    }
    if (size > LargestFile) {
        throw std::runtime_error("it is " + std::to_string(size) + " bytes long, too long for a save record");
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (in.gcount() != static_cast<std::streamsize>(bytes.size())) {
        throw std::runtime_error("it cannot be read to its end");
    }
    try {
        return Platform::Nrbf::Reader::Read(bytes);
    } catch (const Platform::Nrbf::ReadError& damage) {
        throw std::runtime_error(std::string("it is no readable MS-NRBF stream (") + damage.what() + ")");
    }
}

void CrefSaveFile::Write(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    {
        FileDescriptor file(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
        if (file.Get() < 0) {
            Fail(errno, temporary, "cannot create");
        }
        std::size_t written = 0;
        while (written < bytes.size()) {
            const ssize_t result = ::write(file.Get(), bytes.data() + written, bytes.size() - written);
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
        if (file.Close() != 0) {
            const int error = errno;
            ::unlink(temporary.c_str());
            Fail(error, temporary, "cannot write");
        }
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        Fail(error, path, "cannot replace");
    }
}

void CrefSaveFile::SetAside(const std::filesystem::path& path, std::string_view reason) {
    std::string message = "the save file '" + path.string() + "' cannot be used: " + std::string(reason) + "; ";
    std::error_code error;
    std::filesystem::path aside;
    for (int attempt = 1; attempt <= 100; ++attempt) {
        std::filesystem::path candidate = path;
        candidate += attempt == 1 ? std::string(".unreadable") : ".unreadable-" + std::to_string(attempt);
        if (!std::filesystem::exists(std::filesystem::symlink_status(candidate, error))) {
            aside = std::move(candidate);
            break;
        }
    }
    if (aside.empty()) {
        message += "the value is kept; the file stays where it is, as 100 earlier unreadable copies are already beside it";
    } else {
        std::filesystem::rename(path, aside, error);
        message += error ? "the value is kept; the file could not be moved aside (" + error.message() + ")"
                         : "the value is kept and the file was moved to '" + aside.string() + "'";
    }
    Platform::Log::Warning(message);
}

}  // namespace Nolvo::Cref
