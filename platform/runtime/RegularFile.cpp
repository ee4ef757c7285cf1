/*
 * Opens the path once and does its checks and reads on that one descriptor, so a file swapped in
 * at the path afterwards cannot differ from the one checked. The order is open, kind, size, read,
 * and a small wrapper closes the descriptor on each way out, exceptions included.
 */
#include "platform/runtime/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace Platform {

namespace {

class Descriptor {
public:
    explicit Descriptor(int descriptor) : _descriptor(descriptor) {}
    // Not copyable, because two copies would close the same descriptor number twice.
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (_descriptor >= 0) ::close(_descriptor);
    }
    int Get() const { return _descriptor; }

private:
    int _descriptor;
};

const char* KindOf(mode_t mode) {
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "of an unknown kind";
}

}  // namespace

std::vector<std::uint8_t> ReadRegularFile(const std::filesystem::path& path, std::uintmax_t largest, FileLinks links) {
    const int noFollow = links == FileLinks::Refuse ? O_NOFOLLOW : 0;
    // O_NONBLOCK lets the open of a FIFO without a writer return at once, so the kind check below
    // is reached.
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | noFollow));
    if (file.Get() < 0 && errno == ELOOP && noFollow) throw std::runtime_error("it is a symbolic link");
    if (file.Get() < 0) throw FileNotOpened(std::string("it cannot be opened: ") + std::strerror(errno));
    struct stat status {};
    if (::fstat(file.Get(), &status) != 0)
        throw FileNotOpened(std::string("it cannot be read: ") + std::strerror(errno));
    if (!S_ISREG(status.st_mode))
        throw std::runtime_error(std::string("it is not a regular file (") + KindOf(status.st_mode) + ")");
    const auto size = static_cast<std::uintmax_t>(status.st_size);
    // Tested before the buffer is allocated, so an oversized file costs no memory.
    if (size > largest)
        throw std::runtime_error("it is " + std::to_string(size) + " bytes long, more than the " +
                                 std::to_string(largest) + " bytes allowed");
    // One byte more than the size, to notice a file that grows while read.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size) + 1);
    std::size_t read = 0;
    // One read may return fewer bytes than asked for, so it repeats until the end of the file or a
    // full buffer: an unchanging 10-byte file has an 11-byte buffer, yields 10, then 0.
    while (read < bytes.size()) {
        const ssize_t result = ::read(file.Get(), bytes.data() + read, bytes.size() - read);
        if (result < 0 && errno == EINTR) continue;
        if (result < 0) throw FileNotOpened(std::string("it cannot be read: ") + std::strerror(errno));
        if (result == 0) break;
        read += static_cast<std::size_t>(result);
    }
    if (read > largest)
        throw std::runtime_error("it grew beyond the " + std::to_string(largest) + " bytes allowed while being read");
    bytes.resize(read);
    return bytes;
}

}  // namespace Platform
