/*
 * Puts the offset before the reason in what() and keeps both parts separately retrievable.
 */
#include "platform/nrbf/ReadError.h"

namespace Platform::Nrbf {

ReadError::ReadError(std::size_t offset, std::string reason)
    : std::runtime_error("at byte offset " + std::to_string(offset) + ": " + reason),
      _offset(offset),
      _reason(std::move(reason)) {}

}  // namespace Platform::Nrbf
