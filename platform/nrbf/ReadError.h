#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

namespace Platform::Nrbf {

// A stream that cannot be read: what is wrong and the byte offset, from the
// start of the stream, at which it was found.
class ReadError : public std::runtime_error {
public:
    ReadError(std::size_t offset, std::string reason);

    std::size_t Offset() const { return _offset; }
    const std::string& Reason() const { return _reason; }

private:
    std::size_t _offset;
    std::string _reason;
};

}  // namespace Platform::Nrbf
