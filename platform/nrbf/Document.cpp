/*
 * Answers id lookups with a borrowed pointer; the document keeps ownership.
 */
#include "platform/nrbf/Document.h"

namespace Platform::Nrbf {

const Object* Document::Find(std::int32_t id) const {
    const auto found = _byId.find(id);
    return found == _byId.end() ? nullptr : found->second;
}

}  // namespace Platform::Nrbf
